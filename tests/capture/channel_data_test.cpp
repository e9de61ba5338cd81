#include "capture/channel_data.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace capture;

TEST(EdgeTimeUs, NearestMicrosecondOfTheExactTickCount) {
    struct Case {
        std::int32_t rtcc, ticks, us;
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
        EXPECT_EQ(EdgeTimeUs(c.rtcc, c.ticks), c.us) << c.rtcc << "," << c.ticks;
    }
}

TEST(FloorDiv, RoundsTowardMinusInfinityForEitherSign) {
    struct Case {
        std::int64_t a, b, q;
    };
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
        EXPECT_EQ(edgeTicks(c.stamp.rtcc, c.stamp.ticks), c.ticks);
    }
}

TEST(ChannelConfig, PackAndUnpackTheFiveFlags) {
    struct Case {
        bool active, raise, fall, trigger, invert;
        std::uint8_t packed;
    };
    const Case cases[] = {
        {false, false, false, false, false, 0}, {true, true, false, false, false, 192},
        {true, true, true, true, true, 248},    {false, false, false, true, false, 16},
        {false, false, true, false, true, 40},
    };
    for (const Case& c : cases) {
        TChannelData ch;
        ch.Active = c.active;
        ch.Raise = c.raise;
        ch.Fall = c.fall;
        ch.Trigger = c.trigger;
        ch.Invert = c.invert;
        PackChannelConfig(ch);
        EXPECT_EQ(ch.ConfigByte, c.packed);

        TChannelData back;
        back.ConfigByte = c.packed;
        UnpackChannelConfig(back);
        EXPECT_EQ(back.Active, c.active);
        EXPECT_EQ(back.Raise, c.raise);
        EXPECT_EQ(back.Fall, c.fall);
        EXPECT_EQ(back.Trigger, c.trigger);
        EXPECT_EQ(back.Invert, c.invert);
    }
}

TEST(ChannelConfig, UnpackIgnoresTheLowBitsAndKeepsTheByte) {
    TChannelData all;
    all.ConfigByte = 255;
    UnpackChannelConfig(all);
    EXPECT_TRUE(all.Active && all.Raise && all.Fall && all.Trigger && all.Invert);
    EXPECT_EQ(all.ConfigByte, 255);
    PackChannelConfig(all);
    EXPECT_EQ(all.ConfigByte, 248);

    TChannelData none;
    none.Active = true;
    none.ConfigByte = 7;
    UnpackChannelConfig(none);
    EXPECT_FALSE(none.Active || none.Raise || none.Fall || none.Trigger || none.Invert);
    EXPECT_EQ(none.ConfigByte, 7);
}

TEST(RowPresent, SumOfTheFourFieldsAboveZero) {
    EXPECT_FALSE(RowPresent({0, 0, 0, 0}));
    EXPECT_TRUE(RowPresent({0, 5, 0, 0}));
    EXPECT_TRUE(RowPresent({1, 0, 0, 0}));
    EXPECT_FALSE(RowPresent({-2, 1, 0, 0}));
    EXPECT_FALSE(RowPresent({-5, 2, 3, 0}));
    EXPECT_TRUE(RowPresent({-5, 2, 3, 1}));
}

TEST(ClearCaptureTables, EmptiesRowsButKeepsOptions) {
    TChannels channels;
    for (TChannelData& ch : channels) {
        ch.Active = true;
        ch.Trigger = true;
        ch.ConfigByte = 144;
        ch.Edges[0] = {1, 2, 3, 4};
        ch.Edges[EdgeCapacity - 1] = {5, 6, 7, 8};
    }
    ClearCaptureTables(channels);
    for (const TChannelData& ch : channels) {
        EXPECT_TRUE(ch.Active);
        EXPECT_TRUE(ch.Trigger);
        EXPECT_EQ(ch.ConfigByte, 144);
        for (const TEdgePair& row : ch.Edges) {
            EXPECT_EQ(row, TEdgePair{});
        }
    }
}
