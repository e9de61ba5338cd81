/*
 * Turns measures, channels and limits into the Spanish wording of reports and the keys of the
 * rules file. One table ties each measure to its key, its report word and its quantity, and the
 * small lookups read from it. The quantity then decides how quantityText formats a value, and
 * madeName joins those pieces into a name for a rule that has none.
 */
#include "rules/rule.h"

#include "capture/pulse_figures.h"
#include "reports/time_text.h"

#include <array>

namespace rules {

namespace {

struct MeasureWords {
    Measure measure;
    const char* key;
    const char* text;
    Quantity quantity;
};

// Rows must stay in the order of the Measure enum, because wordsOf uses the enum value as the
// index: Duty is 4 and finds the fifth row.
constexpr std::array<MeasureWords, 7> kMeasures{{
    {Measure::Period, "period", "periodo", Quantity::Time},
    {Measure::High, "high", "alto", Quantity::Time},
    {Measure::Low, "low", "bajo", Quantity::Time},
    {Measure::Frequency, "frequency", "frecuencia", Quantity::Frequency},
    {Measure::Duty, "duty", "ciclo de trabajo", Quantity::Percent},
    {Measure::Edges, "edges", "flancos", Quantity::Count},
    {Measure::Delay, "delay", "retardo", Quantity::Time},
}};

const MeasureWords& wordsOf(Measure measure) {
    return kMeasures.at(static_cast<std::size_t>(measure));
}

std::string edgeText(const EdgeSelector& edge) {
    return channelName(edge.channel) + (edge.rising ? " subida" : " bajada");
}

} // namespace

Quantity quantityOf(Measure measure) {
    return wordsOf(measure).quantity;
}

std::string channelName(int channel) {
    return "Canal" + std::to_string(channel + 1);
}

std::string measureKey(Measure measure) {
    return wordsOf(measure).key;
}

std::string measureText(Measure measure) {
    return wordsOf(measure).text;
}

std::string quantityText(Quantity quantity, const Ratio& value) {
    switch (quantity) {
    case Quantity::Time:
        // Ticks become microseconds here: at 0.2 µs a tick, 100000 ticks give 20000 µs, which is
        // 20 ms.
        return reports::durationText(value.toDouble() * 1e6 / capture::kTicksPerSecond);
    case Quantity::Frequency:
        return reports::frequencyText(value.toDouble());
    case Quantity::Percent:
        return reports::percentText(value.toDouble());
    case Quantity::Count:
        break;
    }
    return std::to_string(value.floor());
}

// Needs the measure, the channel or edges, and the limits already filled in; a rule without limits
// gets no limit text.
std::string madeName(const Rule& rule) {
    std::string name =
        rule.measure == Measure::Delay
            ? measureText(rule.measure) + " " + edgeText(rule.from) + " a " + edgeText(rule.to)
            : channelName(rule.channel) + " " + measureText(rule.measure);
    const Quantity quantity = quantityOf(rule.measure);
    if (rule.min && rule.max) {
        name +=
            " de " + quantityText(quantity, *rule.min) + " a " + quantityText(quantity, *rule.max);
    } else if (rule.min) {
        name += " como mínimo " + quantityText(quantity, *rule.min);
    } else if (rule.max) {
        name += " como máximo " + quantityText(quantity, *rule.max);
    }
    return name;
}

int reportedChannel(const Rule& rule) {
    return rule.measure == Measure::Delay ? rule.from.channel : rule.channel;
}

} // namespace rules
