/*
 * Checks trimCapture, which edits the edge tables of the channels in place. It drops the rows
 * before the start limit, then those too near the capture's end, and last, if asked, subtracts the
 * smallest overflow count of the first rows from every row. The order shows in the results,
 * because the end and the smallest count are taken from what the start trim left. An adjustment
 * that does not fit 32 bits refuses the whole call, and the outcome reports that along with the
 * distance the edges moved.
 */
#include "capture/trim.h"

#include "capture_builder.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

using capture::Channels;
using capture::EdgePair;
using capture::TrimLimits;
using capture_test::channel;
using capture_test::row;
using capture_test::Rows;

// Three high pulses, 5 ms apart, as a rising channel records them.
const Rows kPulses{row(1000, 2000), row(3000, 4000), row(5000, 6000)};
// Three low pulses as a falling channel records them: the falling edge comes first.
const Rows kLowPulses{row(1500, 1000), row(3500, 3000), row(5500, 5000)};

struct Case {
    const char* name;
    Channels before;
    // In order: the start limit and the end limit, both in microseconds, and whether to make the
    // adjustment.
    TrimLimits limits;
    // Just the leading rows of each channel; the test pads them with rest up to kEdgeCapacity.
    Rows after[capture::kChannelCount];
    // Not zero when the adjustment ran, since it moves empty rows too: subtracting 5 leaves {-5,
    // 0, -5, 0}.
    EdgePair rest{}; // every row after those listed
};

// The start limit finds the first row whose tested edge is later than it and drops the rows
// before: at 3000, (3000, 4000) goes and (5000, 6000) becomes row 0. The mode picks the edge: at
// 1200, (1500, 1000) stays under rising or both and goes under falling alone. A channel without a
// mode keeps its rows, but its edges still count toward the capture's end.
TEST(TrimCapture, StartEndAndOriginAsATable) {
    // The end limit is measured back from the latest edge: 6000 - 1500 = 4500, so (5000, 6000)
    // goes. Taken before the start trim, the row (1000, 20000) would put that cut at 18500 and
    // keep it. The adjustment uses the smallest count in row 0 of the three channels, over both
    // edges; after the start limit of 20000 those counts are 3, 2 and 4, so it subtracts 2, not 1.
    const Case cases[] = {
        {"a start limit of 0 keeps rows whose edges lie after 0",
         {channel(true, false, kPulses), channel(false, true, kLowPulses),
          channel(true, true, kPulses)},
         {0, 0, false},
         {kPulses, kLowPulses, kPulses}},
        {"an edge equal to the limit is not past it",
         {channel(true, false, kPulses), channel(false, true, kLowPulses), {}},
         {3000, 0, false},
         {{row(5000, 6000)}, {row(5500, 5000)}, {}}},
        {"Raise tests the rising edge, Fall the falling one, both either one",
         {channel(true, false, kLowPulses), channel(false, true, kLowPulses),
          channel(true, true, kLowPulses)},
         {1200, 0, false},
         {kLowPulses, {row(3500, 3000), row(5500, 5000)}, kLowPulses}},
        {"a channel with neither mode is never trimmed, an inactive one is",
         {channel(false, false, kPulses), channel(true, false, kPulses, false), {}},
         {2000, 0, false},
         {kPulses, {row(3000, 4000), row(5000, 6000)}, {}}},
        {"no row past the limit leaves the table as it is",
         {channel(true, false, kPulses), channel(false, true, kLowPulses), {}},
         {6000, 0, false},
         {kPulses, kLowPulses, {}}},
        {"rows that are not present take part in the scan and leave with the others",
         {channel(true, false, {EdgePair{}, row(1000, 2000)}),
          channel(true, false, {{5, 0, -10, 0}, row(1000, 2000)}),
          {}},
         {0, 0, false},
         {{row(1000, 2000)}, {{5, 0, -10, 0}, row(1000, 2000)}, {}}},
        {"the end limit removes every row tested later than the capture's end minus it",
         {channel(true, false, kPulses), channel(false, true, kLowPulses),
          channel(false, false, kPulses)},
         {0, 1500, false},
         {{row(1000, 2000), row(3000, 4000)}, {row(1500, 1000), row(3500, 3000)}, kPulses}},
        {"rows after a removed one move up; both modes remove on either edge",
         {channel(true, false, {row(1000, 2000), row(9000, 9500), row(3000, 4000)}),
          channel(true, true, {row(1000, 2000), row(4000, 8000), row(5000, 5500)}),
          {}},
         {0, 2000, false},
         {{row(1000, 2000), row(3000, 4000)}, {row(1000, 2000), row(5000, 5500)}, {}}},
        {"the capture's end comes from every channel, modes or not",
         {channel(true, false, kPulses), channel(false, false, {row(20000, 21000)}), {}},
         {0, 16500, false},
         {{row(1000, 2000), row(3000, 4000)}, {row(20000, 21000)}, {}}},
        {"an end limit of 0 or less removes nothing",
         {channel(true, false, kPulses), channel(false, true, kLowPulses), {}},
         {0, -5000, false},
         {kPulses, kLowPulses, {}}},
        {"an end limit longer than the capture empties the channels with a mode",
         {channel(true, false, kPulses), channel(false, false, kPulses), {}},
         {0, 100000, false},
         {{}, kPulses, {}}},
        {"the end is taken after the start trim",
         {channel(true, false, kPulses),
          channel(true, false, {row(1000, 20000), row(3000, 3100)}),
          {}},
         {1500, 1500, false},
         {{row(3000, 4000)}, {row(3000, 3100)}, {}}},
        {"origin: 7/7, 5/6 and 9/9 give 5; empty rows go negative and stay absent",
         {channel(true, false, {{7, 100, 7, 200}, {8, 0, 8, 0}}),
          channel(true, false, {{5, 10, 6, 20}}), channel(true, false, {{9, 0, 9, 1}})},
         {0, 0, true},
         {{{2, 100, 2, 200}, {3, 0, 3, 0}}, {{0, 10, 1, 20}}, {{4, 0, 4, 1}}},
         {-5, 0, -5, 0}},
        {"origin: a channel that captured nothing makes it change nothing",
         {channel(true, false, {{7, 100, 7, 200}}), channel(true, false, {{5, 10, 6, 20}}), {}},
         {0, 0, true},
         {{{7, 100, 7, 200}}, {{5, 10, 6, 20}}, {}}},
        {"origin: a row whose fields then sum to 0 is no longer present",
         {channel(true, false, {{5, 0, 5, 0}}), channel(true, false, {{6, 0, 6, 0}}),
          channel(true, false, {{7, 1, 7, 1}})},
         {0, 0, true},
         {{{0, 0, 0, 0}}, {{1, 0, 1, 0}}, {{2, 1, 2, 1}}},
         {-5, 0, -5, 0}},
        {"origin: row 0 as the start trim left it",
         {channel(true, false, {{1, 0, 1, 100}, {3, 0, 3, 100}}),
          channel(true, false, {{2, 0, 2, 100}}), channel(true, false, {{4, 0, 4, 100}})},
         {20000, 0, true},
         {{{1, 0, 1, 100}}, {{0, 0, 0, 100}}, {{2, 0, 2, 100}}},
         {-2, 0, -2, 0}},
    };
    for (const Case& c : cases) {
        // A copy, because trimCapture edits its argument and the flags are compared with c.before
        // below.
        Channels channels = c.before;
        const capture::TrimOutcome outcome = capture::trimCapture(channels, c.limits);
        EXPECT_TRUE(outcome.applied) << c.name;
        for (int ch = 0; ch < capture::kChannelCount; ++ch) {
            Rows expected = c.after[ch];
            // Padding to full capacity brings the tail into the comparison, so a stale row left
            // behind by a move up fails it.
            expected.resize(capture::kEdgeCapacity, c.rest);
            const Rows actual(channels[ch].edges.begin(), channels[ch].edges.end());
            EXPECT_EQ(actual, expected) << c.name << ", channel " << ch + 1;
            EXPECT_EQ(channels[ch].rising, c.before[ch].rising) << c.name;
            EXPECT_EQ(channels[ch].optionsByte, c.before[ch].optionsByte) << c.name;
        }
    }
}

TEST(TrimCapture, AnAdjustmentOutside32BitsChangesNothingAtAll) {
    // One below the largest count, so adding 2 goes one past it.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max() - 1;
    // The start limit alone would trim channel 1; the adjustment by -2 cannot be made.
    const Channels before{channel(true, false, {row(100, 200), row(1000, 2000)}),
                          channel(false, false, {{big, 0, big, 0}}),
                          channel(false, false, {{-2, 10, -2, 10}})};
    Channels channels = before;
    const capture::TrimOutcome outcome = capture::trimCapture(channels, {500, 0, true});
    EXPECT_FALSE(outcome.applied);
    EXPECT_NE(outcome.error.find("32 bits"), std::string::npos) << outcome.error;
    // Both rows of channel 1 must still be there: the start trim does not survive when the
    // adjustment after it is refused.
    for (int ch = 0; ch < capture::kChannelCount; ++ch) {
        EXPECT_EQ(channels[ch].edges, before[ch].edges) << "channel " << ch + 1;
    }

    // Two less and it fits: subtracting -2 adds 2 to every count.
    channels[1].edges[0] = {big - 2, 0, big - 2, 0};
    // Uses the same channels again, which works because the refused call left them whole; the row
    // (100, 200) goes only now.
    ASSERT_TRUE(capture::trimCapture(channels, {500, 0, true}).applied);
    EdgePair moved = row(1000, 2000);
    moved.risingOverflows += 2;
    moved.fallingOverflows += 2;
    EXPECT_EQ(channels[0].edges[0], moved);
    // The start trim left this row empty, and it takes the shift as well: 0 - (-2) = 2.
    EXPECT_EQ(channels[0].edges[1], (EdgePair{2, 0, 2, 0}));
    EXPECT_EQ(channels[1].edges[0], (EdgePair{big, 0, big, 0}));
    // The channel that supplied the smallest count lands on overflow 0, its 10 ticks untouched.
    EXPECT_EQ(channels[2].edges[0], (EdgePair{0, 10, 0, 10}));
}

// What the marks move by: every edge's shift, whole overflows the other way from the smallest
// count subtracted; nothing without the adjustment or when it cannot be made.
TEST(TrimCapture, TellsHowFarTheEdgesMoved) {
    const std::int32_t big = std::numeric_limits<std::int32_t>::max() - 1;
    // Its empty row 0 still enters the minimum with a count of 0, which is below any positive
    // count but not below -2, so a negative count elsewhere is still adjusted for.
    const capture::ChannelRecord none{};
    const struct {
        const char* name;
        Channels channels;
        capture::TrimLimits limits;
        bool applied;
        // Minus the smallest count times 65536, in ticks: 3 gives -196608, and -2 gives 131072.
        std::int64_t moved;
    } cases[] = {
        {"no adjustment",
         Channels{channel(true, false, {{3, 0, 3, 9}}), none, none},
         {0, 0, false},
         true,
         0},
        {"three overflows earlier",
         Channels{channel(true, false, {{3, 0, 3, 9}}), channel(true, false, {{5, 0, 5, 1}}),
                  channel(true, false, {{4, 0, 4, 1}})},
         {0, 0, true},
         true,
         -3 * 65536},
        {"a negative count moves them later",
         Channels{channel(true, false, {{-2, 10, -2, 10}}), channel(true, false, {{0, 1, 0, 2}}),
                  none},
         {0, 0, true},
         true,
         2 * 65536},
        {"refused",
         Channels{none, channel(false, false, {{big, 0, big, 0}}),
                  channel(false, false, {{-2, 0, -2, 0}})},
         {0, 0, true},
         false,
         0},
    };
    for (const auto& c : cases) {
        Channels channels = c.channels;
        const capture::TrimOutcome outcome = capture::trimCapture(channels, c.limits);
        // A refusal and a call without the adjustment both report a move of 0, so applied is what
        // tells them apart.
        EXPECT_EQ(outcome.applied, c.applied) << c.name;
        EXPECT_EQ(outcome.movedTicks, c.moved) << c.name;
    }
}

} // namespace
