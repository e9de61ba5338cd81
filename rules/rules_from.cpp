/*
 * Writes a starter rules file from the signals of one capture. For each channel and each of
 * period, high and low, it collects the instances through the same instancesOf that takes a Rule,
 * finds the smallest and largest, widens them by the margin and prints a [[rule]] table. Measures
 * without instances are left out, so a silent channel adds nothing.
 */
#include "rules/rules_from.h"

#include "reports/time_text.h"
#include "rules/judging.h"
#include "rules/rule.h"

#include <algorithm>
#include <array>

namespace rules {

namespace {

// Ticks as microseconds, exactly: a tick is 0.2 µs.
std::string microseconds(std::int64_t ticks) {
    // Doubling gives tenths of a microsecond in whole numbers: 7 ticks are 14 tenths, printed as
    // "1.4 us".
    const std::int64_t tenths = ticks * 2;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += "." + std::to_string(tenths % 10);
    }
    return text + " us";
}

// Rounds outwards so that rounding cannot narrow the range: with a 1 % margin, 99 ticks become 98
// below (98.01) and 100 above (99.99). When the product has no result, the lower limit falls to 0
// and the upper stays at the observed value.
std::int64_t widened(std::int64_t ticks, const Ratio& factor, bool up) {
    const std::optional<Ratio> scaled = Ratio::product(Ratio(ticks), factor);
    if (!scaled) {
        return up ? ticks : 0;
    }
    return std::max<std::int64_t>(0, up ? scaled->ceil() : scaled->floor());
}

} // namespace

std::string rulesFromCapture(const capture::Channels& channels, const Ratio& marginPercent) {
    const CaptureSignals seen = signalsOf(timelinesOf(channels));
    // A margin of 5 gives a share of 1/20 and factors of 19/20 and 21/20.
    const Ratio share = Ratio::product(marginPercent, Ratio(1, 100)).value_or(Ratio(0));
    const Ratio below = Ratio::difference(Ratio(1), share).value_or(Ratio(1));
    const Ratio above = Ratio::sum(Ratio(1), share).value_or(Ratio(1));
    std::string text =
        "# Reglas de tiempo sacadas de una captura buena: cada periodo, alto y bajo\n"
        "# de lo menor a lo mayor visto, con un margen de " +
        reports::percentText(marginPercent.toDouble()) + ". Ajústelas a lo pedido.\n";
    constexpr std::array<Measure, 3> kMeasures{Measure::Period, Measure::High, Measure::Low};
    for (int channel = 0; channel < capture::kChannelCount; ++channel) {
        for (const Measure measure : kMeasures) {
            Rule rule;
            rule.measure = measure;
            rule.channel = channel;
            const std::vector<Instance> instances = instancesOf(rule, seen);
            if (instances.empty()) {
                continue;
            }
            std::int64_t least = instances.front().value->floor();
            std::int64_t most = least;
            for (const Instance& instance : instances) {
                least = std::min(least, instance.value->floor());
                most = std::max(most, instance.value->floor());
            }
            text += "\n[[rule]]\nchannel = " + std::to_string(channel + 1) + "\nmeasure = \"" +
                    measureKey(measure) + "\"\nmin = \"" +
                    microseconds(widened(least, below, false)) + "\"\nmax = \"" +
                    microseconds(widened(most, above, true)) + "\"\n";
        }
    }
    return text;
}

} // namespace rules
