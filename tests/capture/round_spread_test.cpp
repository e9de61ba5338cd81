/*
 * Checks the path from one capture to a comparison of several: captureFigures reduces each channel
 * to its edge count and five optional figures, spreadOf summarises a list of values, and
 * spreadOverRounds applies such a summary to each figure across rounds. Unknown figures have to
 * stay out of the summary at every stage, since a 0 in their place would distort the minimum and
 * the mean. Times are in ticks, frequency in hertz and duty in percent.
 */
#include "capture/round_spread.h"

#include "capture_builder.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using capture::Figure;
using capture_test::channel;
using capture_test::row;
using Known = std::optional<double>;

// Returns a double because the figures are optional doubles, and are compared as such.
constexpr double ticks(double microseconds) {
    return microseconds * 5;
}

TEST(CaptureFigures, EachChannelAsItsStatisticsGiveIt) {
    capture::Channels channels{};
    // Rising edges at 1, 11, 21 ms, each high 5 ms: two whole periods of 10 ms.
    channels[0] = channel(true, false, {row(1000, 6000), row(11000, 16000), row(21000, 26000)});
    // One pulse: its high time is known, no low stretch, no period.
    channels[1] = channel(true, false, {row(1000, 3000)});
    // Holds a full pulse but is not active, so its edge count must come out as 0 and its figures
    // empty.
    channels[2] = channel(true, false, {row(1000, 6000)}, false);
    const capture::CaptureFigures figures = capture::captureFigures(channels);

    const struct {
        const char* name;
        capture::ChannelFigures expected;
    } cases[] = {
        {"two whole periods",
         {true, 6, {Known(ticks(10000)), Known(ticks(5000)), Known(ticks(5000)), 100.0, 50.0}}},
        {"one pulse", {true, 2, {std::nullopt, Known(ticks(2000)), {}, {}, {}}}},
        {"inactive", {false, 0, {}}},
    };
    // Cases are matched to channels by position, so their order and number must follow the
    // channels.
    for (std::size_t c = 0; c < figures.size(); ++c) {
        SCOPED_TRACE(cases[c].name);
        EXPECT_EQ(figures[c], cases[c].expected);
    }
}

// The deviation divides by the number of values, not by one less: 2, 4, 4, 4, 5, 5, 7, 9 has mean
// 5 and squared differences adding up to 32, and 32 / 8 = 4 gives 2. This also gives a single
// value a deviation of 0, while no values give no spread at all.
TEST(SpreadOf, MinimumMeanMaximumAndDeviation) {
    EXPECT_EQ(capture::spreadOf({}), std::nullopt);
    const struct {
        std::vector<double> values;
        capture::Spread expected;
    } cases[] = {
        {{7}, {1, 7, 7, 7, 0}},
        {{2, 4, 4, 4, 5, 5, 7, 9}, {8, 2, 5, 9, 2}},
        {{9, 1}, {2, 1, 5, 9, 4}},
    };
    for (const auto& c : cases) {
        const std::optional<capture::Spread> spread = capture::spreadOf(c.values);
        ASSERT_TRUE(spread);
        EXPECT_EQ(spread->count, c.expected.count);
        EXPECT_DOUBLE_EQ(spread->min, c.expected.min);
        EXPECT_DOUBLE_EQ(spread->mean, c.expected.mean);
        EXPECT_DOUBLE_EQ(spread->max, c.expected.max);
        EXPECT_DOUBLE_EQ(spread->deviation, c.expected.deviation);
    }
    // Periods of a few seconds in ticks, a tick apart: a sum of squares would lose the spread.
    const std::optional<capture::Spread> large =
        capture::spreadOf({ticks(4e6) - 1, ticks(4e6), ticks(4e6) + 1});
    ASSERT_TRUE(large);
    // The differences from the mean are -1, 0 and 1, so this is the square root of 2/3.
    EXPECT_NEAR(large->deviation, 0.816496580927726, 1e-9);
    EXPECT_EQ(large->mean, ticks(4e6));
}

// The order of the list is the order in which Figure indexes it: period, high, low, frequency,
// duty.
capture::ChannelFigures active(int edges, Known period, Known high, Known low, Known hz,
                               Known duty) {
    return {true, edges, {period, high, low, hz, duty}};
}

// Three rounds of which the second failed: channel 1 wanders and loses two edges in round 3,
// channel 2 is active in round 3 only and shows no whole period, channel 3 in none.
TEST(SpreadOverRounds, EachFigureOverTheRoundsThatShowIt) {
    const std::vector<capture::RoundFigures> rounds{
        {1, {active(200, 50000, 25000, 25000, 100, 50), capture::ChannelFigures{}, {}}},
        {3,
         {active(198, 50010, 25010, 25000, 99.98, 50.01),
          active(3, std::nullopt, 1000, std::nullopt, std::nullopt, std::nullopt),
          capture::ChannelFigures{}}},
    };
    const capture::RoundSpreads spreads = capture::spreadOverRounds(rounds);

    ASSERT_TRUE(spreads[0]);
    const capture::ChannelSpread& wandering = *spreads[0];
    EXPECT_EQ(wandering.rounds, 2);
    // The round number comes from the entry, not from its position: the second entry is round 3.
    EXPECT_EQ(wandering.edges, (std::vector<capture::RoundEdges>{{1, 200}, {3, 198}}));
    EXPECT_TRUE(wandering.edgesChange);
    const struct {
        Figure figure;
        capture::Spread expected;
    } figures[] = {
        {Figure::Period, {2, 50000, 50005, 50010, 5}},
        {Figure::High, {2, 25000, 25005, 25010, 5}},
        {Figure::Low, {2, 25000, 25000, 25000, 0}},
        {Figure::Frequency, {2, 99.98, 99.99, 100, 0.01}},
        {Figure::Duty, {2, 50, 50.005, 50.01, 0.005}},
    };
    for (const auto& f : figures) {
        SCOPED_TRACE(static_cast<int>(f.figure));
        ASSERT_TRUE(wandering[f.figure]);
        const capture::Spread& spread = *wandering[f.figure];
        EXPECT_EQ(spread.count, f.expected.count);
        EXPECT_DOUBLE_EQ(spread.min, f.expected.min);
        // Minimum and maximum are input values handed through, while mean and deviation are
        // computed from decimals such as 99.98 that have no exact binary form, hence the
        // tolerance.
        EXPECT_NEAR(spread.mean, f.expected.mean, 1e-9);
        EXPECT_DOUBLE_EQ(spread.max, f.expected.max);
        EXPECT_NEAR(spread.deviation, f.expected.deviation, 1e-9);
    }

    ASSERT_TRUE(spreads[1]);
    const capture::ChannelSpread& late = *spreads[1];
    EXPECT_EQ(late.rounds, 1);
    EXPECT_EQ(late.edges, (std::vector<capture::RoundEdges>{{3, 3}}));
    // A single round has nothing to differ from.
    EXPECT_FALSE(late.edgesChange);
    // The count is that of the rounds in which the figure is known, here 1 of the 2 given.
    EXPECT_EQ(late[Figure::High], (capture::Spread{1, 1000, 1000, 1000, 0}));
    for (const Figure unknown : {Figure::Period, Figure::Low, Figure::Frequency, Figure::Duty}) {
        EXPECT_EQ(late[unknown], std::nullopt) << static_cast<int>(unknown);
    }

    // A channel active in no round has no entry, which is not the same as an entry with empty
    // figures.
    EXPECT_FALSE(spreads[2]);
    EXPECT_EQ(capture::spreadOverRounds({}), capture::RoundSpreads{});
}

} // namespace
