#pragma once

#include "capture/channel_data.h"
#include "capture/level_timeline.h"
#include "rules/ratio.h"
#include "rules/rule.h"
#include "rules/signal_clock.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A capture judged against timing rules: every instance of a rule's figure, not their mean.
// Figures are those of docs/pulse-figures.md, exact in the signals' own clock (the probe's
// ticks, or a dump's unit): period, high, low, frequency (1 / period) and duty cycle
// (high / period) of each whole period; a channel's edge count; a delay from each edge of one
// kind to the first edge of another at or after it and before the next edge of the first kind.
// The judging does not depend on how many edges a channel has: a dump's may run to millions.
namespace rules {

// One figure judged, where it starts in the capture's own time. Times count in the clock of the
// signals judged (ticks for a capture, the dump's unit for a dump); values and limits of time
// measures are in ticks, exactly, whatever the clock.
struct Instance {
    std::int64_t atTicks = 0;
    std::int64_t endTicks = 0;  // where what was judged ends: the period's end, the answer
    std::optional<Ratio> value; // none: a delay whose closing edge never came
    // How far the value lies inside its nearest limit (negative: outside), in the measure's
    // quantity; the worst instance is the one with the least.
    double margin = 0;

    bool operator==(const Instance&) const = default;
};

enum class Crossed { Below, Above, Missing };

struct Violation {
    std::int64_t atTicks = 0;
    std::int64_t endTicks = 0; // as its instance's
    std::optional<Ratio> value;
    Crossed crossed = Crossed::Below;
    std::optional<Ratio> limit; // the limit crossed; none when the value is missing

    bool operator==(const Violation&) const = default;
};

struct RuleVerdict {
    bool passed = false;
    bool noData = false; // nothing to judge: fails unless the rule is optional
    int instances = 0;
    std::optional<Instance> worst;
    std::vector<Violation> violations; // in time order; its times in the signals' clock

    bool operator==(const RuleVerdict&) const = default;
};

// The active channels' levels; an inactive channel has none, so its rules have no data.
using Timelines = std::array<std::optional<capture::LevelTimeline>, capture::kChannelCount>;
Timelines timelinesOf(const capture::Channels& channels);

// One whole period of a channel, as the pulse readout gives its figures, in the clock's units.
struct WholePeriod {
    std::int64_t startTicks = 0;
    std::int64_t highTicks = 0;
    std::int64_t lowTicks = 0;
};

// What the rules read of a capture, worked out once for all of them: each active channel's
// whole periods, and its rising and falling edges' times, in the clock's units.
struct CaptureSignals {
    Timelines timelines;
    std::array<std::vector<WholePeriod>, capture::kChannelCount> periods;
    std::array<std::array<std::vector<std::int64_t>, 2>, capture::kChannelCount>
        edges; // [falling, rising]
    SignalClock clock;
};
CaptureSignals signalsOf(const Timelines& timelines, const SignalClock& clock = {});

// The signals of a Value Change Dump read at its own times (vcd::readVcdInItsUnits), none for a
// channel no signal plays. A dump says nothing of edge modes, so each channel's periods start
// at an edge of its first change's kind, as a capture's do when both modes or neither are set
// (and so as this program's own --vcd of a capture reads back).
CaptureSignals dumpSignals(Timelines timelines, std::int64_t timescaleFs);

// Every instance of the rule's figure in time order.
std::vector<Instance> instancesOf(const Rule& rule, const CaptureSignals& seen);
std::vector<Instance> instancesOf(const Rule& rule, const Timelines& timelines);

RuleVerdict judgeRule(const Rule& rule, const CaptureSignals& seen);
RuleVerdict judgeRule(const Rule& rule, const Timelines& timelines);
std::vector<RuleVerdict> judgeRules(const std::vector<Rule>& rules,
                                    const capture::Channels& channels);
std::vector<RuleVerdict> judgeRules(const std::vector<Rule>& rules, const CaptureSignals& seen);

int passedCount(const std::vector<RuleVerdict>& verdicts);

} // namespace rules
