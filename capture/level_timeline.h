#pragma once

#include "capture/channel_data.h"

#include <cstdint>
#include <vector>

// A channel's edge table read as a signal: the levels it takes over time.
namespace capture {

struct LevelChange {
    std::int64_t ticks = 0; // totalTicks of the edge: 0.2 us each, exact
    bool high = false;      // the level from this time on

    bool operator==(const LevelChange&) const = default;
};

struct LevelTimeline {
    bool initialHigh = false;         // the level before the first change
    bool periodStartsHigh = true;     // periods start where the level goes this way
    std::vector<LevelChange> changes; // strictly increasing times, levels alternating

    bool operator==(const LevelTimeline&) const = default;
};

// Every edge of every present row, in time order: a rising edge leaves the level high, a
// falling one low. The level before the first edge is the opposite of that edge's kind.
// Edges at one time count in row order, within a row falling first when falling is set (as the
// diagram draws a row) and rising first otherwise; only the last level at each time stays,
// and an edge that leaves the level as it was is no change. Invert plays no part (the diagram
// does not invert). A period starts at a rising edge on a rising channel, at a falling one on a
// falling channel, and at an edge of the first change's kind when both modes or neither are set.
LevelTimeline channelTimeline(const ChannelRecord& channel);

} // namespace capture
