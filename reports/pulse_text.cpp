/*
 * Phrases the figures of one pulse, or of whole channels, as Spanish text lines. Both entry points
 * turn tick counts into microseconds and leave rounding and units to the time_text functions, so
 * wording is decided here and number format there. The readout receives figures its caller has
 * worked out, while the statistics are computed here from the timeline of each active channel. A
 * missing optional value selects another sentence.
 */
#include "reports/pulse_text.h"

#include "capture/channel_stats.h"
#include "reports/time_text.h"

#include <optional>

namespace reports {

namespace {

// Divides by the ticks in one microsecond; with ticks of 0.2 µs, 12 ticks give 2.4. It takes a
// double so that mean values keep their fraction.
double usOf(double ticks) {
    return ticks / (capture::kTicksPerSecond / 1e6);
}

std::string ticksText(std::int64_t ticks) {
    return durationText(usOf(static_cast<double>(ticks)));
}

std::string channelName(int channel) {
    return "Canal" + std::to_string(channel + 1);
}

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

std::string levelName(bool high) {
    return high ? "alto" : "bajo";
}

// The label brings its own indentation and trailing blank, which lets the readout and the
// statistics share this line.
std::string periodLine(const char* label, double periodTicks, double hz, double duty) {
    return std::string(label) + durationText(usOf(periodTicks)) + ", " + frequencyText(hz) +
           ", ciclo de trabajo " + percentText(duty);
}

std::string spanLine(const char* level, const capture::SpanStats& span) {
    // With a count of zero there is no shortest, mean or longest span to print, so this test comes
    // before the figures are used.
    if (span.count == 0) {
        return std::string("  ") + level + ": ningún tramo completo";
    }
    return std::string("  ") + level + ": mín " + ticksText(span.minTicks) + ", medio " +
           durationText(usOf(span.meanTicks)) + ", máx " + ticksText(span.maxTicks);
}

} // namespace

std::vector<std::string> pulseReadoutLines(int channel, const capture::PulseFigures& figures) {
    const std::string head = channelName(channel) + ": nivel " + levelName(figures.high);
    // With no edge on either side the line leaves out the level as well; past this test at least
    // one of the two times is set, which the branches below rely on when they dereference.
    if (!figures.fromTicks && !figures.toTicks) {
        return {channelName(channel) + ": sin flancos"};
    }
    std::vector<std::string> lines;
    if (!figures.fromTicks) {
        lines.push_back(head + ", hasta " + ticksText(*figures.toTicks));
    } else if (!figures.toTicks) {
        lines.push_back(head + ", desde " + ticksText(*figures.fromTicks));
    } else {
        lines.push_back(head + ", de " + ticksText(*figures.fromTicks) + " a " +
                        ticksText(*figures.toTicks));
    }

    std::string parts;
    // Either time may be missing. The comma goes in only when something is already there, so a
    // lone low time starts with "bajo", and with neither time no line is added.
    for (const auto& [name, ticks] :
         {std::pair{"alto ", figures.highTicks}, std::pair{"bajo ", figures.lowTicks}}) {
        if (ticks) {
            parts += (parts.empty() ? "" : ", ") + std::string(name) + ticksText(*ticks);
        }
    }
    if (!parts.empty()) {
        lines.push_back(parts);
    }
    // Frequency and duty cycle are dereferenced unchecked, so they must be set whenever the period
    // is.
    if (figures.periodTicks) {
        lines.push_back(periodLine("periodo ", static_cast<double>(*figures.periodTicks),
                                   *figures.frequencyHz, *figures.dutyPercent));
    } else if (figures.beforeFirstPeriod) {
        lines.emplace_back("periodo incompleto: inicio de la captura");
    } else {
        lines.emplace_back("periodo incompleto: final de la captura");
    }
    return lines;
}

std::vector<std::string> statisticsLines(const capture::Channels& channels) {
    std::vector<std::string> lines;
    for (int c = 0; c < capture::kChannelCount; ++c) {
        if (!channels[c].active) {
            continue;
        }
        const capture::ChannelStats stats =
            capture::channelStatistics(capture::channelTimeline(channels[c]));
        lines.push_back(channelName(c) + ": " + counted(stats.edges, "flanco", "flancos") + ", " +
                        counted(stats.pulses, "pulso", "pulsos") + ", " +
                        counted(stats.periods, "periodo completo", "periodos completos"));
        lines.push_back(spanLine("alto", stats.high));
        lines.push_back(spanLine("bajo", stats.low));
        // The mean period likewise vouches for the frequency and duty cycle read with it.
        if (stats.meanPeriodTicks) {
            lines.push_back(periodLine("  periodo medio ", *stats.meanPeriodTicks,
                                       *stats.frequencyHz, *stats.dutyPercent));
        } else {
            lines.emplace_back("  periodo: ningún periodo completo");
        }
    }
    return lines;
}

} // namespace reports
