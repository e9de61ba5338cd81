#include "capture/level_timeline.h"

#include <algorithm>

namespace capture {

LevelTimeline ChannelTimeline(const TChannelData& channel) {
    std::vector<LevelChange> edges;
    edges.reserve(2 * EdgeCapacity);
    for (const TEdgePair& row : channel.Edges) {
        if (!RowPresent(row)) {
            continue;
        }
        const LevelChange rise{edgeTicks(row.RaiseRtcc, row.RaiseTime), true};
        const LevelChange fall{edgeTicks(row.FallRtcc, row.FallTime), false};
        if (channel.Fall) {
            edges.insert(edges.end(), {fall, rise});
        } else {
            edges.insert(edges.end(), {rise, fall});
        }
    }
    std::stable_sort(edges.begin(), edges.end(),
                     [](const LevelChange& a, const LevelChange& b) { return a.ticks < b.ticks; });

    LevelTimeline timeline;
    if (edges.empty()) {
        return timeline;
    }
    timeline.initialHigh = !edges.front().high;
    timeline.periodStartsHigh =
        channel.Raise != channel.Fall ? channel.Raise : !timeline.initialHigh;
    bool level = timeline.initialHigh;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const bool lastAtItsTime = i + 1 == edges.size() || edges[i + 1].ticks != edges[i].ticks;
        if (lastAtItsTime && edges[i].high != level) {
            level = edges[i].high;
            timeline.changes.push_back(edges[i]);
        }
    }
    return timeline;
}

} // namespace capture
