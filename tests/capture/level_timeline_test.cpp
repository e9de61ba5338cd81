/*
 * Checks how channelTimeline turns a channel's edge rows into a starting level and a list of level
 * changes in ticks. Each table case pairs a channel with the timeline it must give, which
 * timeline() builds from microseconds. The cases cover row order, absent rows, a missing half,
 * pulses of no width and edges that repeat the level.
 */
#include "capture/level_timeline.h"

#include "capture_builder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using capture::EdgePair;
using capture::LevelTimeline;
using capture_test::channel;
using capture_test::row;

constexpr bool kHigh = true;
constexpr bool kLow = false;

// Multiplies each time by 5, as a tick is 0.2 us: 1000 us becomes 5000 ticks. The changes stay in
// the order given, so a case has to list them by time to match.
LevelTimeline timeline(bool initialHigh, bool periodStartsHigh,
                       const std::vector<std::pair<std::int64_t, bool>>& changesUs) {
    LevelTimeline t;
    t.initialHigh = initialHigh;
    t.periodStartsHigh = periodStartsHigh;
    for (const auto& [us, high] : changesUs) {
        t.changes.push_back({us * 5, high});
    }
    return t;
}

TEST(ChannelTimeline, EdgesOfPresentRowsInTimeOrder) {
    // Four cases share this result, which shows that Invert, row order and absent rows leave the
    // timeline as it is.
    const LevelTimeline square =
        timeline(kLow, kHigh, {{1000, kHigh}, {6000, kLow}, {11000, kHigh}, {16000, kLow}});
    const struct {
        const char* name;
        capture::ChannelRecord channel;
        // Two cases traced: {-1, 1536, 0, 70000} rises at -65536 + 1536 = -64000 ticks, or -12800
        // us, and falls at 70000 ticks, or 14000 us. With rows 1000/2000 and 1500/3000, the rise
        // at 1500 finds the level already high and the fall at 3000 finds it low, so neither is
        // listed.
        LevelTimeline expected;
    } cases[] = {
        {"a Raise square wave starts low",
         channel(true, false, {row(1000, 6000), row(11000, 16000)}), square},
        {"Invert changes nothing",
         channel(true, false, {row(1000, 6000), row(11000, 16000)}, true, true), square},
        {"rows out of order are put in time order",
         channel(true, false, {row(11000, 16000), row(1000, 6000)}), square},
        {"rows that are not present are skipped wherever they stand",
         channel(true, false, {EdgePair{}, row(1000, 6000), {-5, 2, 3, 0}, row(11000, 16000)}),
         square},
        {"a Fall channel starts high and its periods start falling",
         channel(false, true, {row(1600, 1000), row(2600, 2000)}),
         timeline(kHigh, kLow, {{1000, kLow}, {1600, kHigh}, {2000, kLow}, {2600, kHigh}})},
        {"both modes: periods start with the first change's kind",
         channel(true, true, {row(1000, 6000)}),
         timeline(kLow, kHigh, {{1000, kHigh}, {6000, kLow}})},
        {"neither mode still reads the edges", channel(false, false, {row(1600, 1000)}),
         timeline(kHigh, kLow, {{1000, kLow}, {1600, kHigh}})},
        {"a row without its falling half falls at 0",
         channel(true, false, {row(1000, 2000), row(3000, 0)}),
         timeline(kHigh, kHigh, {{0, kLow}, {1000, kHigh}, {2000, kLow}, {3000, kHigh}})},
        {"a pulse of no width on a Raise channel leaves the level low",
         channel(true, false, {row(1000, 1000), row(3000, 4000)}),
         timeline(kLow, kHigh, {{3000, kHigh}, {4000, kLow}})},
        {"a pulse of no width on a Fall channel leaves the level high",
         channel(false, true, {row(1000, 1000), row(3000, 2000)}),
         timeline(kHigh, kLow, {{2000, kLow}, {3000, kHigh}})},
        {"an edge that repeats the level is no change",
         channel(true, false, {row(1000, 2000), row(1500, 3000)}),
         timeline(kLow, kHigh, {{1000, kHigh}, {2000, kLow}})},
        {"negative times keep their place", channel(true, false, {{-1, 1536, 0, 70000}}),
         timeline(kLow, kHigh, {{-12800, kHigh}, {14000, kLow}})},
        {"no present row, no change", channel(true, false, {{-5, 2, 3, 0}}),
         timeline(kLow, kHigh, {})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(capture::channelTimeline(c.channel), c.expected) << c.name;
    }
}

} // namespace
