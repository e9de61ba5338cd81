/*
 * Checks the tick arithmetic and row rules of a capture. An edge is an overflow count and a tick
 * count, joined as overflows x 65536 + ticks, with five ticks to the microsecond. The option tests
 * go both ways between a channel's flags and its packed byte, and the others fix when a row counts
 * as present and what clearing the tables spares. No state passes from one test to the next.
 */
#include "capture/channel_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <cstdint>

using namespace capture;

// With five ticks to a microsecond no remainder is exactly half, so there is no tie to settle: 2
// ticks are 0.4 and give 0, 3 are 0.6 and give 1. The tick count may pass 65535: 99999 overflows
// and 99999 ticks total 6553634463, beyond 32 bits before the division.
TEST(EdgeTimeUs, NearestMicrosecondOfTheExactTickCount) {
    struct Case {
        std::int32_t overflows, ticks, us;
    };
    const Case cases[] = {
        {0, 0, 0},          {0, 2, 0},
        {0, 3, 1},          {0, 7, 1},
        {1, 0, 13107},      {0, 65535, 13107},
        {1, 3, 13108},      {2, 3, 26215},
        {3, 100, 39342},    {3, 600, 39442},
        {80, 100, 1048596}, {0, 1234, 247},
        {0, 5678, 1136},    {99999, 99999, 1310726893},
        {-2, 1, -26214}, // -131071 / 5 = -26214.2
        {0, -3, -1},        {0, -2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(edgeTimeUs(c.overflows, c.ticks), c.us) << c.overflows << "," << c.ticks;
    }
}

TEST(FloorDiv, RoundsTowardMinusInfinityForEitherSign) {
    struct Case {
        std::int64_t a, b, q;
    };
    // The negative cases with a remainder tell this from built-in division, which truncates toward
    // zero: -6 / 5 must be -2, not -1, while the exact -5 / 5 stays -1.
    const Case cases[] = {
        {0, 5, 0},
        {4, 5, 0},
        {5, 5, 1},
        {-1, 5, -1},
        {-5, 5, -1},
        {-6, 5, -2},
        {7, 10, 0},
        {-7, 10, -1},
        {INT64_MIN, 1, INT64_MIN},
        {INT64_MAX, 2, INT64_MAX / 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(floorDiv(c.a, c.b), c.q) << c.a << " / " << c.b;
    }
}

TEST(SplitTicks, GivesBackWhatEdgeTicksMade) {
    struct Case {
        std::int64_t ticks;
        TimerStamp stamp;
    };
    // The tick part stays within 0 to 65535 for negative totals too, so the overflows take the
    // borrow: -1 is -1 x 65536 + 65535.
    const Case cases[] = {
        {0, {0, 0}},
        {65535, {0, 65535}},
        {65536, {1, 0}},
        {65536 * 3 + 7, {3, 7}},
        {65536LL * 99999 + 65535, {99999, 65535}},
        {-1, {-1, 65535}},
        {-65536, {-1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitTicks(c.ticks), c.stamp) << c.ticks;
        EXPECT_EQ(totalTicks(c.stamp.overflows, c.stamp.ticks), c.ticks);
    }
}

TEST(ChannelOptions, PackAndUnpackTheFiveFlags) {
    struct Case {
        bool active, rising, falling, trigger, invert;
        std::uint8_t packed;
    };
    // The flags fill the top five bits: 192 is 128 + 64 for active and rising, 16 is the trigger,
    // 40 is 32 + 8 for falling and inverted.
    const Case cases[] = {
        {false, false, false, false, false, 0}, {true, true, false, false, false, 192},
        {true, true, true, true, true, 248},    {false, false, false, true, false, 16},
        {false, false, true, false, true, 40},
    };
    for (const Case& c : cases) {
        ChannelRecord ch;
        ch.active = c.active;
        ch.rising = c.rising;
        ch.falling = c.falling;
        ch.trigger = c.trigger;
        ch.inverted = c.invert;
        packOptions(ch);
        EXPECT_EQ(ch.optionsByte, c.packed);

        // A fresh record, so the flags checked come from the byte and not from those set above.
        ChannelRecord back;
        back.optionsByte = c.packed;
        unpackOptions(back);
        EXPECT_EQ(back.active, c.active);
        EXPECT_EQ(back.rising, c.rising);
        EXPECT_EQ(back.falling, c.falling);
        EXPECT_EQ(back.trigger, c.trigger);
        EXPECT_EQ(back.inverted, c.invert);
    }
}

TEST(ChannelOptions, UnpackIgnoresTheLowBitsAndKeepsTheByte) {
    ChannelRecord all;
    all.optionsByte = 255;
    unpackOptions(all);
    EXPECT_TRUE(all.active && all.rising && all.falling && all.trigger && all.inverted);
    EXPECT_EQ(all.optionsByte, 255);
    // Packing rebuilds the whole byte from the flags, so the low three bits are lost.
    packOptions(all);
    EXPECT_EQ(all.optionsByte, 248);

    ChannelRecord none;
    // Set beforehand to show that unpacking also clears flags.
    none.active = true;
    none.optionsByte = 7;
    unpackOptions(none);
    EXPECT_FALSE(none.active || none.rising || none.falling || none.trigger || none.inverted);
    EXPECT_EQ(none.optionsByte, 7);
}

TEST(RowPresent, SumOfTheFourFieldsAboveZero) {
    EXPECT_FALSE(rowPresent({0, 0, 0, 0}));
    EXPECT_TRUE(rowPresent({0, 5, 0, 0}));
    EXPECT_TRUE(rowPresent({1, 0, 0, 0}));
    // The sum is -1 here and 0 in the next row, so both are absent although they hold counts above
    // zero.
    EXPECT_FALSE(rowPresent({-2, 1, 0, 0}));
    EXPECT_FALSE(rowPresent({-5, 2, 3, 0}));
    EXPECT_TRUE(rowPresent({-5, 2, 3, 1}));
}

// Summed exactly: counts whose sum passes 32 bits neither wrap into an empty row nor out of one.
TEST(RowPresent, ExtremeCountsSumExactly) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_TRUE(rowPresent({1, kMax, 0, 0}));
    EXPECT_TRUE(rowPresent({kMax, kMax, kMax, kMax}));
    // The sum is exactly 1. In the next row a 32-bit sum would wrap to 65535 and look present.
    EXPECT_TRUE(rowPresent({kMin, 0, kMax, 2}));
    EXPECT_FALSE(rowPresent({kMin, 0, kMin, 65535}));
    EXPECT_FALSE(rowPresent({kMin, kMin, kMin, kMin}));
}

TEST(EdgeTimeUs, ExtremeCountsAreExactIn64Bits) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(edgeTimeUs(kMax, 0), 28147497657958);
    EXPECT_EQ(edgeTimeUs(1, kMax), 429509837);
    EXPECT_EQ(edgeTimeUs(kMin, 0), -28147497671066);
    EXPECT_EQ(edgeTimeUs(kMax, kMax), 28147927154688);
}

TEST(ClearEdgeTables, EmptiesRowsButKeepsOptions) {
    Channels channels;
    for (ChannelRecord& ch : channels) {
        ch.active = true;
        ch.trigger = true;
        ch.optionsByte = 144;
        // First and last row, so a clear that misses either end of the table fails.
        ch.edges[0] = {1, 2, 3, 4};
        ch.edges[kEdgeCapacity - 1] = {5, 6, 7, 8};
    }
    clearEdgeTables(channels);
    for (const ChannelRecord& ch : channels) {
        EXPECT_TRUE(ch.active);
        EXPECT_TRUE(ch.trigger);
        EXPECT_EQ(ch.optionsByte, 144);
        for (const EdgePair& row : ch.edges) {
            EXPECT_EQ(row, EdgePair{});
        }
    }
}
