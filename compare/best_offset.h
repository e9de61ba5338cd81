#pragma once

#include "capture/level_timeline.h"

#include <array>
#include <cstdint>
#include <optional>

// The offset that lines two captures up as a whole, for the "best" alignment.
namespace compare {

// The channels' level changes of one capture (ticks as recorded); an inactive channel has none.
using CaptureTimelines = std::array<capture::LevelTimeline, capture::kChannelCount>;

// The offset D (current time = reference time + D, in ticks) that lines the two captures up as
// a whole, over the edges of every channel with edges in both. Robust to jitter on any single
// edge and to a few moved, missing or extra edges, where taking one edge as time 0 hands that
// edge's jitter to every other: first a coarse offset, the one of a few candidates (the two
// first edges, and each of the first three edges of each channel's direction against each of
// the other capture's) under which every edge finds a partner nearest, each edge's distance
// capped at half its direction's median spacing so an edge with no counterpart (one end of a
// run shifted by a period) costs the most it can; then the median of current - reference over
// the mutual-nearest pairs, matched again until it stays (a few rounds at most). None when no
// channel has edges in both captures. Linear in the number of edges for each of the few
// dozen candidates.
std::optional<std::int64_t> bestOffset(const CaptureTimelines& reference,
                                       const CaptureTimelines& current);

} // namespace compare
