/*
 * Turns a channel's rows of edge pairs into alternating level changes: the edges are collected,
 * sorted by time and filtered, and the level before them is read off the first sorted edge.
 */
#include "capture/level_timeline.h"

#include <algorithm>

namespace capture {

LevelTimeline channelTimeline(const ChannelRecord& channel) {
    std::vector<LevelChange> edges;
    edges.reserve(std::size_t{2} * kEdgeCapacity);
    for (const EdgePair& row : channel.edges) {
        if (!rowPresent(row)) {
            continue;
        }
        const LevelChange rising{totalTicks(row.risingOverflows, row.risingTicks), true};
        const LevelChange falling{totalTicks(row.fallingOverflows, row.fallingTicks), false};
        if (channel.falling) {
            edges.insert(edges.end(), {falling, rising});
        } else {
            edges.insert(edges.end(), {rising, falling});
        }
    }
    // Edges at the same time must keep their insertion order, because the loop below lets the last
    // of them decide the level.
    std::stable_sort(edges.begin(), edges.end(),
                     [](const LevelChange& a, const LevelChange& b) { return a.ticks < b.ticks; });

    LevelTimeline timeline;
    if (edges.empty()) {
        return timeline;
    }
    timeline.initialHigh = !edges.front().high;
    timeline.periodStartsHigh =
        channel.rising != channel.falling ? channel.rising : !timeline.initialHigh;
    bool level = timeline.initialHigh;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        // From low, a rising then a falling edge both at 100 add no change: the first is not last
        // at its time, the second finds the level low already.
        const bool lastAtItsTime = i + 1 == edges.size() || edges[i + 1].ticks != edges[i].ticks;
        if (lastAtItsTime && edges[i].high != level) {
            level = edges[i].high;
            timeline.changes.push_back(edges[i]);
        }
    }
    return timeline;
}

} // namespace capture
