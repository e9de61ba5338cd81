/*
 * Turns a finished compare::Comparison into Spanish UTF-8 text: the full report, the one-line
 * verdict, the log line, the pointer's readout and a CSV. The report runs from settings and offset
 * through the channel summaries to the verdict, and adds the table only when something differs.
 * The table and the CSV take their cells from numberCells and their last column from
 * compare::differenceText, so a change there shows in both. Edge indexes count from 0 in the data
 * and gain 1 only when printed. Nothing is kept between calls.
 */
#include "reports/comparison_report.h"

#include "compare/difference_text.h"
#include "reports/pad_left.h"
#include "text/decimal_text.h"

#include <array>

namespace reports {

namespace {

using compare::ChannelComparison;
using compare::ChannelSummary;
using compare::Comparison;
using compare::Difference;

std::string us(std::int64_t ticks) {
    return compare::ticksUsText(ticks) + " µs";
}

// Only exactly 1 takes the singular, so zero reads "0 flancos".
std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string differencesCounted(std::size_t count) {
    return count == 0 ? "ninguna diferencia" : counted(count, "diferencia", "diferencias");
}

// Where a difference happened and what it is: "Canal1 a 1000 µs: flanco de subida de más".
std::string whereAndWhat(const Comparison& comparison, const Difference& difference) {
    std::string text = compare::channelName(difference.channel);
    // A difference without a time leaves out the " a ... µs" part and reads "Canal1: " followed by
    // the description.
    if (difference.ticks()) {
        text += " a " + us(*difference.ticks());
    }
    return text + ": " + compare::differenceText(comparison, difference);
}

// Gives one line for a channel that is inactive on both sides or active on one, and otherwise a
// summary line, with a second line when at least one edge was compared. The two inactive cases
// must be ruled out first, because the summary speaks of both captures.
std::vector<std::string> channelLines(const Comparison& comparison, int channel,
                                      const ChannelComparison& compared) {
    const std::string name = compare::channelName(channel);
    const ChannelSummary& summary = compared.summary;
    if (!compared.referenceOptions.active && !compared.currentOptions.active) {
        return {name + ": inactivo en las dos"};
    }
    // With edges on one side only there is nothing to pair, so the line names the active side and
    // gives just that side's edge count.
    if (!compared.edgesCompared()) {
        return {name + ": activo solo en " +
                (compared.referenceOptions.active
                     ? "la referencia, " + counted(summary.referenceEdges, "flanco", "flancos")
                     : "la actual, " + counted(summary.currentEdges, "flanco", "flancos"))};
    }
    std::vector<std::string> lines{
        name + ": " + counted(summary.referenceEdges, "flanco", "flancos") + " en la referencia, " +
        std::to_string(summary.currentEdges) + " en la actual, " +
        std::to_string(summary.compared) + " comparados, " +
        differencesCounted(summary.differences) +
        (summary.outsideSpan > 0
             ? ", " + std::to_string(summary.outsideSpan) + " fuera del tramo registrado"
             : std::string())};
    // The largest and mean Δ are optionals dereferenced without a further test. This condition is
    // what guards them, so keep all three uses inside it.
    if (summary.compared > 0) {
        // The index also selects the change in the reference timeline whose time is printed, so it
        // must stay 0-based here; the 1 is added only in the text.
        const std::size_t at = *summary.largestAtReferenceEdge;
        const std::int64_t delta = *summary.largestDeltaTicks;
        lines.push_back(
            "  mayor |Δ| " + us(delta < 0 ? -delta : delta) + ", en el flanco " +
            std::to_string(at + 1) + " de la referencia (a " +
            us(compared.referenceTimeline.changes[at].ticks + comparison.referenceOffsetTicks) +
            "); Δ medio " + text::tenthsText(*summary.meanDeltaTenthsUs()) + " µs");
    }
    return lines;
}

// The capture or captures that had no edge to align on.
std::string unalignedCaptures(const Comparison& comparison) {
    // Call this only when at least one capture is unaligned: if both were aligned, the last branch
    // would still answer "la actual". Both callers check that first.
    const bool reference = !comparison.referenceAligned;
    const bool current = !comparison.currentAligned;
    return reference && current ? "ninguna de las dos"
                                : (reference ? "la referencia" : "la actual");
}

// Unlike alignmentRefusal this is a notice inside a report that goes on. The channel is named only
// when the alignment was on one channel's edge; in other modes the text says just "flancos".
std::string alignmentMissing(const Comparison& comparison) {
    const std::string where = unalignedCaptures(comparison);
    const std::string edge =
        comparison.settings.alignment.mode == compare::AlignmentMode::ChannelEdge
            ? "flancos de " + compare::channelName(comparison.settings.alignment.channel)
            : "flancos";
    return "No hay " + edge + " en " + where + ": sus tiempos quedan como se registraron";
}

// The columns of the differences: channel, the two edges, the two times, Δ, what differs.
constexpr std::size_t kNumberColumns = 5;
// These widths are repeated as the runs of "=" under the headings in comparisonReport, so change
// both together. "Flanco ref." fills its 11 characters exactly.
constexpr std::array<int, kNumberColumns> kWidths{11, 11, 14, 14, 12};

// Right-aligned in width characters; a longer text is kept whole.
std::string rightAligned(const std::string& text, int width) {
    // The width is counted in characters because size() counts bytes, and µ and Δ take two each in
    // UTF-8. "Δ µs" is 4 characters but 6 bytes: in a column of 12 it needs 8 blanks, and counting
    // bytes would give 6.
    const int blanks = width - charCount(text);
    return std::string(blanks > 0 ? static_cast<std::size_t>(blanks) : 0, ' ') + text;
}

// The channel is not padded, so what is passed must already be as wide as "Canal1"; that is why
// the heading is "Canal " with a blank at its end.
std::string tableLine(const std::string& channel,
                      const std::array<std::string, kNumberColumns>& numbers,
                      const std::string& what) {
    std::string line = channel;
    for (std::size_t c = 0; c < kNumberColumns; ++c) {
        line += ' ' + rightAligned(numbers[c], kWidths[c]);
    }
    return line + "  " + what;
}

// The number cells of a difference, empty where it has none.
std::array<std::string, kNumberColumns> numberCells(const Difference& difference) {
    const auto edge = [](const std::optional<std::size_t>& index) {
        return index ? std::to_string(*index + 1) : std::string();
    };
    // The cells carry no unit, since the table's headings and the CSV's header line state it.
    const auto time = [](const std::optional<std::int64_t>& ticks) {
        return ticks ? compare::ticksUsText(*ticks) : std::string();
    };
    // This order is fixed by the headings in comparisonReport and the header line in
    // comparisonCsv; moving a cell means moving both.
    return {edge(difference.referenceEdge), edge(difference.currentEdge),
            time(difference.referenceTicks), time(difference.currentTicks),
            time(difference.deltaTicks())};
}

// "por el primer flanco de cada captura; tolerancia 20 µs", with separator between the two.
std::string settingsText(const compare::ComparisonSettings& settings, const char* separator) {
    return compare::alignmentText(settings.alignment) + separator + "tolerancia " +
           text::tenthsText(settings.toleranceTenthsUs) + " µs";
}

} // namespace

std::string alignmentRefusal(const Comparison& comparison) {
    const compare::Alignment& alignment = comparison.settings.alignment;
    // Only an alignment on one channel's edge can be refused. In the other modes an unaligned
    // capture gets the notice from alignmentMissing in the report instead.
    if (alignment.mode != compare::AlignmentMode::ChannelEdge ||
        (comparison.referenceAligned && comparison.currentAligned)) {
        return {};
    }
    const std::string channel = compare::channelName(alignment.channel);
    return "No se puede alinear por el primer flanco de " + channel + ": no hay flancos de " +
           channel + " en " + unalignedCaptures(comparison);
}

std::vector<std::string> comparisonReport(const Comparison& comparison,
                                          std::size_t differenceLimit) {
    std::vector<std::string> lines{"Alineación " + settingsText(comparison.settings, "; "),
                                   compare::offsetText(comparison)};
    if (!comparison.referenceAligned || !comparison.currentAligned) {
        lines.push_back(alignmentMissing(comparison));
    }
    for (std::size_t c = 0; c < comparison.channels.size(); ++c) {
        for (std::string& line :
             channelLines(comparison, static_cast<int>(c), comparison.channels[c])) {
            lines.push_back(std::move(line));
        }
    }
    lines.push_back("Resultado: " + comparisonVerdict(comparison));
    // Identical captures end at the verdict, without an empty table.
    if (comparison.same()) {
        return lines;
    }
    lines.emplace_back(" ");
    lines.push_back(tableLine("Canal ",
                              {"Flanco ref.", "Flanco act.", "Referencia µs", "Actual µs", "Δ µs"},
                              "Diferencia"));
    lines.push_back(tableLine("======",
                              {std::string(11, '='), std::string(11, '='), std::string(14, '='),
                               std::string(14, '='), std::string(12, '=')},
                              "=========="));
    // With 120 differences and a limit of 50, 50 rows are printed and then "... y 70 diferencias
    // más". A limit of 0 leaves the headings and that closing line.
    const std::size_t shown = std::min(differenceLimit, comparison.differences.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const Difference& difference = comparison.differences[i];
        lines.push_back(tableLine(compare::channelName(difference.channel), numberCells(difference),
                                  compare::differenceText(comparison, difference)));
    }
    if (shown < comparison.differences.size()) {
        lines.push_back("... y " + differencesCounted(comparison.differences.size() - shown) +
                        " más");
    }
    return lines;
}

std::string comparisonVerdict(const Comparison& comparison) {
    // firstDifference is dereferenced below without a test, so this return has to come first.
    if (comparison.same()) {
        return differencesCounted(0);
    }
    return differencesCounted(comparison.differences.size()) + "; la primera, " +
           whereAndWhat(comparison, comparison.differences[*comparison.firstDifference]);
}

std::vector<std::string> comparisonHeading(const std::string& reference,
                                           const std::string& currentFile, bool edited) {
    return {"Referencia: " + reference,
            "Actual: " + (currentFile.empty() ? "descarga de la sonda" : currentFile) +
                (edited ? ", editada" : "")};
}

std::vector<std::string> dumpReferenceNotes(
    const std::array<std::optional<std::string>, capture::kChannelCount>& signalNames,
    std::int64_t largestRoundingFs, const std::string& which) {
    std::string mapped = "Señales de " + which + ":";
    for (std::size_t c = 0; c < signalNames.size(); ++c) {
        mapped += std::string(c == 0 ? " " : ", ") + compare::channelName(static_cast<int>(c)) +
                  " = " + signalNames[c].value_or("ninguna");
    }
    std::vector<std::string> notes{mapped};
    // A rounding of 0 means every time fell on a tick, and the note is left out.
    if (largestRoundingFs > 0) {
        notes.push_back("Tiempos de " + which + " redondeados a 0.2 µs: como mucho " +
                        femtosecondsUsText(largestRoundingFs) + " µs");
    }
    return notes;
}

std::string femtosecondsUsText(std::int64_t fs) {
    constexpr std::int64_t kFsPerUs = std::int64_t{1000} * 1000 * 1000;
    const std::string whole = std::to_string(fs / kFsPerUs);
    // Adding 10^9 puts a 1 in front of the remainder, which keeps its leading zeros until substr
    // drops the 1. For 80000000 fs, 1080000000 becomes "080000000", then "08" once the end zeros
    // go, and the result is "0.08". This needs fs to be zero or positive.
    std::string fraction = std::to_string(kFsPerUs + fs % kFsPerUs).substr(1);
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    return fraction.empty() ? whole : whole + "." + fraction;
}

std::string comparisonLogText(const std::string& reference, const Comparison& comparison) {
    return " > Comparación con la referencia " + reference + " (alineación " +
           settingsText(comparison.settings, ", ") + "): " + comparisonVerdict(comparison);
}

std::string nearEdgeText(const compare::EdgeNear& edge) {
    std::string text = "Flanco " + std::to_string(edge.currentEdge + 1) + ": ";
    // An edge without a Δ has no partner in the reference, so the tolerance is not mentioned.
    // Otherwise index 20 with 253 ticks of 0.2 µs reads "Flanco 21: Δ 50.6 µs con la referencia".
    if (!edge.deltaTicks) {
        return text + "no está en la referencia";
    }
    text += "Δ " + us(*edge.deltaTicks) + " con la referencia";
    return edge.differs ? text + ", fuera de la tolerancia" : text;
}

std::string comparisonCsv(const Comparison& comparison) {
    std::string text = "Canal,FlancoRef,FlancoActual,RefUs,ActualUs,DeltaUs,Diferencia\n";
    // Every difference is written, with no limit like the report's.
    for (const Difference& difference : comparison.differences) {
        text += std::to_string(difference.channel + 1);
        for (const std::string& cell : numberCells(difference)) {
            // The comma is added even for an empty cell, so a difference without a partner edge
            // keeps its later values under the right headings.
            text += ',' + cell;
        }
        // The texts hold no comma or quote, so no field needs quoting.
        text += ',' + compare::differenceText(comparison, difference) + '\n';
    }
    return text;
}

} // namespace reports
