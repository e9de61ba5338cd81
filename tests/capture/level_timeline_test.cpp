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

constexpr bool H = true;
constexpr bool L = false;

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
    const LevelTimeline square = timeline(L, H, {{1000, H}, {6000, L}, {11000, H}, {16000, L}});
    const struct {
        const char* name;
        capture::ChannelRecord channel;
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
         timeline(H, L, {{1000, L}, {1600, H}, {2000, L}, {2600, H}})},
        {"both modes: periods start with the first change's kind",
         channel(true, true, {row(1000, 6000)}), timeline(L, H, {{1000, H}, {6000, L}})},
        {"neither mode still reads the edges", channel(false, false, {row(1600, 1000)}),
         timeline(H, L, {{1000, L}, {1600, H}})},
        {"a row without its falling half falls at 0",
         channel(true, false, {row(1000, 2000), row(3000, 0)}),
         timeline(H, H, {{0, L}, {1000, H}, {2000, L}, {3000, H}})},
        {"a pulse of no width on a Raise channel leaves the level low",
         channel(true, false, {row(1000, 1000), row(3000, 4000)}),
         timeline(L, H, {{3000, H}, {4000, L}})},
        {"a pulse of no width on a Fall channel leaves the level high",
         channel(false, true, {row(1000, 1000), row(3000, 2000)}),
         timeline(H, L, {{2000, L}, {3000, H}})},
        {"an edge that repeats the level is no change",
         channel(true, false, {row(1000, 2000), row(1500, 3000)}),
         timeline(L, H, {{1000, H}, {2000, L}})},
        {"negative times keep their place", channel(true, false, {{-1, 1536, 0, 70000}}),
         timeline(L, H, {{-12800, H}, {14000, L}})},
        {"no present row, no change", channel(true, false, {{-5, 2, 3, 0}}), timeline(L, H, {})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(capture::channelTimeline(c.channel), c.expected) << c.name;
    }
}

} // namespace
