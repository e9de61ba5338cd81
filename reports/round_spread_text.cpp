/*
 * Writes the spread of each figure over repeated captures, one group of lines per channel that has
 * data. A table drives the work: each entry names a figure, its wording and the functions that
 * format it, and one loop applies all entries to a channel. Adding or reordering figures therefore
 * means changing the table, not the loop.
 */
#include "reports/round_spread_text.h"

#include "capture/pulse_figures.h"
#include "reports/time_text.h"

#include <string>

namespace reports {

namespace {

using capture::Figure;

// Takes a double because means and deviations can fall between whole ticks.
std::string ticksText(double ticks) {
    return durationText(ticks / (capture::kTicksPerSecond / 1e6));
}

std::string roundsText(int rounds) {
    return std::to_string(rounds) + (rounds == 1 ? " ronda" : " rondas");
}

// The deviation has a formatter of its own because it can be far smaller than the values it
// describes.
struct FigureLine {
    Figure figure;
    const char* label;
    const char* mean; // "medio" or "media", as the label's noun
    std::string (*text)(double);
    std::string (*deviationText)(double);
    const char* unknown; // what is missing when no round shows the figure; none: no line
};

// The lines of a channel come out in this order. Duty is the one entry whose two formatters
// differ: a deviation of 0.04 would read "0 %" through percentText but stays "0.04 %" through
// spreadPercentText.
const FigureLine kLines[] = {
    {Figure::Period, "periodo", "medio", ticksText, ticksText,
     "ningún periodo completo en ninguna ronda"},
    {Figure::High, "alto", "medio", ticksText, ticksText, "ningún tramo completo en ninguna ronda"},
    {Figure::Low, "bajo", "medio", ticksText, ticksText, "ningún tramo completo en ninguna ronda"},
    {Figure::Frequency, "frecuencia", "media", frequencyText, frequencyText, nullptr},
    {Figure::Duty, "ciclo de trabajo", "medio", percentText, spreadPercentText, nullptr},
};

std::string edgesText(const capture::ChannelSpread& channel) {
    if (!channel.edgesChange) {
        // When the count is the same in each round the first entry speaks for all, so the list
        // must not be empty.
        const int edges = channel.edges.front().edges;
        return std::to_string(edges) + (edges == 1 ? " flanco" : " flancos") +
               (channel.rounds == 1 ? "" : " en cada una");
    }
    std::string text = "flancos por ronda:";
    for (const capture::RoundEdges& round : channel.edges) {
        // The first round is recognised by its address, which works only because the loop variable
        // is a reference into the list; a copy would never match. Rounds 1 and 3 with 4 and 6
        // edges give "flancos por ronda: ronda 1: 4, ronda 3: 6".
        text += (&round == &channel.edges.front() ? " ronda " : ", ronda ") +
                std::to_string(round.round) + ": " + std::to_string(round.edges);
    }
    return text;
}

} // namespace

std::vector<std::string> roundSpreadLines(const capture::RoundSpreads& spreads) {
    std::vector<std::string> lines;
    for (std::size_t c = 0; c < spreads.size(); ++c) {
        // An empty entry gets no line, but the index still advances, so the other channels keep
        // their own numbers.
        if (!spreads[c]) {
            continue;
        }
        const capture::ChannelSpread& channel = *spreads[c];
        lines.push_back("Canal" + std::to_string(c + 1) + ": " + roundsText(channel.rounds) +
                        (channel.edgesChange ? "; " : ", ") + edgesText(channel));
        for (const FigureLine& line : kLines) {
            const std::optional<capture::Spread>& spread = channel[line.figure];
            if (!spread) {
                if (line.unknown != nullptr) {
                    lines.push_back(std::string("  ") + line.label + ": " + line.unknown);
                }
                continue;
            }
            std::string text = std::string("  ") + line.label + ": mín " + line.text(spread->min) +
                               ", " + line.mean + ' ' + line.text(spread->mean) + ", máx " +
                               line.text(spread->max) + ", desviación típica " +
                               line.deviationText(spread->deviation);
            // Rounds that do not show the figure are left out of its spread, and the note says so:
            // 3 of 5 rounds adds "(en 3 de 5 rondas)".
            if (spread->count < channel.rounds) {
                text += " (en " + std::to_string(spread->count) + " de " +
                        roundsText(channel.rounds) + ")";
            }
            lines.push_back(text);
        }
    }
    return lines;
}

} // namespace reports
