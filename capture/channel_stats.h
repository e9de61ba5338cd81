#pragma once

#include "capture/level_timeline.h"

#include <cstdint>
#include <optional>

// Figures over a whole channel, for the statistics the command line prints.
namespace capture {

// Lengths of the stretches at one level whose both edges were captured.
struct SpanStats {
    int count = 0;
    std::int64_t minTicks = 0;
    std::int64_t maxTicks = 0;
    double meanTicks = 0;
};

// Periods as PulseFigures counts them; only whole ones count. Without a whole period the
// optional figures are not known.
struct ChannelStats {
    int edges = 0;  // level changes
    int pulses = 0; // whole stretches at the level a period starts with
    SpanStats high;
    SpanStats low;
    int periods = 0;
    std::optional<double> meanPeriodTicks;
    std::optional<double> frequencyHz; // 1 / mean period
    std::optional<double> dutyPercent; // high time within the whole periods over their length
};

ChannelStats channelStatistics(const LevelTimeline& timeline);

} // namespace capture
