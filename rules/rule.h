#pragma once

#include "rules/ratio.h"

#include <optional>
#include <string>
#include <vector>

// A timing rule: what one figure of the signal must stay within, instance by instance.
namespace rules {

enum class Measure { Period, High, Low, Frequency, Duty, Edges, Delay };

// What a measure's values and limits are counted in: times in ticks (0.2 µs), frequencies in
// Hz, duty cycles in percent, edges as a count.
enum class Quantity { Time, Frequency, Percent, Count };

Quantity quantityOf(Measure measure);

// An edge kind on a channel: "1 rising" is every rising edge of channel 1.
struct EdgeSelector {
    int channel = 0; // 0..2
    bool rising = true;

    bool operator==(const EdgeSelector&) const = default;
};

// Where the rule was written in its file, for messages (1-based).
struct SourcePlace {
    int line = 0;
    int column = 0;

    bool operator==(const SourcePlace&) const = default;
};

struct Rule {
    std::string name; // as written, or one made from the rule
    Measure measure = Measure::Period;
    int channel = 0;          // 0..2; not used by delay
    EdgeSelector from;        // delay only
    EdgeSelector to;          // delay only
    std::optional<Ratio> min; // inclusive, in the measure's quantity
    std::optional<Ratio> max; // inclusive
    bool optional = false;    // a rule with nothing to judge passes
    SourcePlace place;

    bool operator==(const Rule&) const = default;
};

// The channel's name as the reports give it: "Canal1".
std::string channelName(int channel);

// The measure's word in the rules file ("period") and in reports ("periodo").
std::string measureKey(Measure measure);
std::string measureText(Measure measure);

// A value or a limit of the quantity as people read it: "19.8 ms", "50 Hz", "50 %", "10".
std::string quantityText(Quantity quantity, const Ratio& value);

// The name of a rule without one: its channel, its measure and its limits
// ("Canal1 periodo de 19.8 ms a 20.2 ms").
std::string madeName(const Rule& rule);

// The JUnit class of the rule: its channel ("Canal1"), the from channel of a delay.
int reportedChannel(const Rule& rule);

} // namespace rules
