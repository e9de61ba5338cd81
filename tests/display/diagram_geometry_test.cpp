/*
 * Checks how buildDiagram turns capture rows into an exact list of coloured segments and a picture
 * width, against coordinates worked out by hand. A test fills a zeroed capture::Channels with rows
 * given as pixel columns or as raw ticks, builds, and compares the outcome. Several tests probe
 * what a build carries along: the x where a wave stopped, the pen position that passes from one
 * channel to the next, and a width that grows while the channels are handled in index order.
 */
#include "display/diagram_geometry.h"

#include "channel_builder.h"

#include <gtest/gtest.h>

#include <vector>

namespace display {
namespace {

using testing::channel;
using testing::kSize;
using testing::rowAtX1us;
using testing::rowFromTicks;
using testing::seg;

constexpr Rgb kAqua{0, 255, 255};
constexpr Rgb kNavy{0, 0, 128};

// Copies one channel's part out of the shared segment list. channelBegin and channelEnd hold
// indices of a half-open range, so equal values give an empty vector; c must be a valid channel
// index.
std::vector<Segment> channelSegments(const DiagramGeometry& g, std::size_t c) {
    return {g.segments.begin() + static_cast<std::ptrdiff_t>(g.channelBegin[c]),
            g.segments.begin() + static_cast<std::ptrdiff_t>(g.channelEnd[c])};
}

// One row in each mode: rising draws low-high-low, falling high-low-high, both draw the falling
// wave and then the rising one from where it ended; each closes in the light's not-lit colour.
TEST(BuildDiagram, EachModeDrawsItsSquareWaveThenCloses) {
    constexpr Rgb kYellow{255, 255, 0};
    constexpr Rgb kOlive{128, 128, 0};
    struct Case {
        const char* name;
        std::size_t channel;
        bool rising;
        bool falling;
        capture::EdgePair row;
        std::vector<Segment> segments;
    };
    // In a row the first argument is the x of the fall and the second that of the rise:
    // rowAtX1us(200, 100) goes high at 100 and low at 200. A step of no length yields no segment,
    // which is why the rising half of "both" begins with its vertical line. The closing line aims
    // at the high level, so it slopes after a wave that ended low and is flat after one that ended
    // high.
    const Case cases[] = {
        {"rising",
         0,
         true,
         false,
         rowAtX1us(200, 100),
         {seg(0, 116, 100, 116, kAqua), seg(100, 116, 100, 25, kAqua), seg(100, 25, 200, 25, kAqua),
          seg(200, 25, 200, 116, kAqua), seg(200, 116, 500, 25, kNavy)}},
        {"falling",
         0,
         false,
         true,
         rowAtX1us(100, 200),
         {seg(0, 25, 100, 25, kAqua), seg(100, 25, 100, 116, kAqua), seg(100, 116, 200, 116, kAqua),
          seg(200, 116, 200, 25, kAqua), seg(200, 25, 500, 25, kNavy)}},
        // Falling: (0,H) (100,H) (100,L) (200,L) (200,H); rising from (200,L): (200,L) is where it
        // starts, then (200,H) (100,H) (100,L).
        {"both",
         2,
         true,
         true,
         rowAtX1us(100, 200),
         {seg(0, 276, 100, 276, kYellow), seg(100, 276, 100, 365, kYellow),
          seg(100, 365, 200, 365, kYellow), seg(200, 365, 200, 276, kYellow),
          seg(200, 365, 200, 276, kYellow), seg(200, 276, 100, 276, kYellow),
          seg(100, 276, 100, 365, kYellow), seg(100, 365, 500, 276, kOlive)}},
    };
    for (const Case& c : cases) {
        capture::Channels channels{};
        channels[c.channel] = channel(c.rising, c.falling);
        channels[c.channel].edges[0] = c.row;
        const auto g = buildDiagram(channels, 1, kSize);
        // Stops at the first case without a diagram, since the checks below dereference the
        // result.
        ASSERT_TRUE(g) << c.name;
        EXPECT_EQ(g->width, 500) << c.name;
        EXPECT_EQ(g->height, 415) << c.name;
        EXPECT_EQ(g->segments, c.segments) << c.name;
    }
}

TEST(BuildDiagram, SkippedRowsKeepTheCarriedX) {
    capture::Channels channels{};
    channels[1] = channel(false, true);
    channels[1].edges[0] = rowAtX1us(100, 200);
    channels[1].edges[1].risingOverflows = -2; // sums to -1: not present
    channels[1].edges[1].risingTicks = 1;
    channels[1].edges[5] = rowAtX1us(300, 400);
    const auto g = buildDiagram(channels, 1, kSize);
    ASSERT_TRUE(g);
    const auto s = channelSegments(*g, 1);
    // Four segments for row 0, four for row 5 and one closing line; rows 1 to 4 add none.
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[4], seg(200, 150, 300, 150, Rgb{0, 255, 0}));
    EXPECT_EQ(s[8], seg(400, 150, 500, 150, Rgb{0, 128, 0}));
}

TEST(BuildDiagram, WidensByWholeTilesOnlyPastTheWidth) {
    capture::Channels channels{};
    channels[0] = channel(false, true);
    // At "50 uS" overflow 1, tick 0 is x 26214.
    channels[0].edges[0] = rowFromTicks(65536, 65536);
    auto g = buildDiagram(channels, 0.5, kSize);
    ASSERT_TRUE(g);
    // The background is 500 wide and a tile 100: 26214 - 500 = 25714 needs 258 tiles, and 500 +
    // 25800 = 26300.
    EXPECT_EQ(g->width, 26300);
    EXPECT_EQ(g->segments.front(), seg(0, 25, 26214, 25, kAqua));
    EXPECT_EQ(g->segments.back(), seg(26214, 25, 26300, 25, kNavy));

    // An x equal to the width widens nothing; one more pixel adds a tile.
    channels[0].edges[0] = rowAtX1us(500, 500);
    EXPECT_EQ(buildDiagram(channels, 1, kSize)->width, 500);
    channels[0].edges[0] = rowAtX1us(501, 20);
    EXPECT_EQ(buildDiagram(channels, 1, kSize)->width, 600);
    channels[0].edges[0] = rowAtX1us(20, 701);
    EXPECT_EQ(buildDiagram(channels, 1, kSize)->width, 800);
}

TEST(BuildDiagram, InactiveChannelsDrawAndWidenNothing) {
    capture::Channels channels{};
    for (auto& c : channels) {
        c = channel(true, true);
        // The rows lie far past the width, so a build that looked at them before the active flag
        // would widen the picture.
        c.active = false;
        c.trigger = true;
        c.edges[0] = rowAtX1us(5000, 6000);
    }
    const auto g = buildDiagram(channels, 1, kSize);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->segments.empty());
    EXPECT_EQ(g->width, 500);
}

TEST(BuildDiagram, ChannelsWithoutRowsCloseFromWhereThePenWas) {
    capture::Channels channels{};
    channels[0] = channel(true, false);
    channels[2] = channel(false, false); // neither mode: its row only widens
    channels[2].edges[3] = rowAtX1us(650, 640);
    const auto g = buildDiagram(channels, 1, kSize);
    ASSERT_TRUE(g);
    // The pen starts at (0, 0) and is not reset between channels: channel 2 closes from (500, 25),
    // where channel 0's closing line ended, and reaches 700 because its own row has widened the
    // picture by then.
    EXPECT_EQ(g->segments, (std::vector<Segment>{seg(0, 0, 500, 25, kNavy),
                                                 seg(500, 25, 700, 276, Rgb{128, 128, 0})}));
    EXPECT_EQ(g->width, 700);
}

TEST(BuildDiagram, AClosingLineEndsAtTheWidthOfItsMoment) {
    capture::Channels channels{};
    channels[0] = channel(false, true);
    channels[0].edges[0] = rowAtX1us(100, 200);
    channels[1] = channel(false, true);
    channels[1].edges[0] = rowAtX1us(900, 950);
    // Neither flag changes the drawing: the line still closes at the high level 150 in the usual
    // dark green.
    channels[1].trigger = true;
    channels[1].inverted = true;
    const auto g = buildDiagram(channels, 1, kSize);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, 1000);
    // Channel 0 closes before channel 1's row widens the picture, so its line keeps the end at 500
    // and is not stretched to 1000 afterwards.
    EXPECT_EQ(channelSegments(*g, 0).back(), seg(200, 25, 500, 25, kNavy));
    EXPECT_EQ(channelSegments(*g, 1).back(), seg(950, 150, 1000, 150, Rgb{0, 128, 0}));
}

TEST(BuildDiagram, NothingWithoutAScale) {
    capture::Channels channels{};
    channels[0] = channel(true, false);
    EXPECT_FALSE(buildDiagram(channels, 0, kSize));
}

TEST(BuildDiagram, FineScalesGoPast32Bits) {
    capture::Channels channels{};
    channels[0] = channel(true, false);
    channels[0].edges[0].risingOverflows = 99999;
    channels[0].edges[0].risingTicks = 99999;
    const auto g = buildDiagram(channels, 0.5, kSize);
    ASSERT_TRUE(g);
    // The ticks are 99999 * 65536 + 99999 = 6553634463, and two fifths of that, cut to a whole
    // pixel, is 2621453785. This is above the largest signed 32-bit value, 2147483647, so
    // positions and width need 64 bits.
    EXPECT_EQ(g->width, 2621453800);
    EXPECT_EQ(g->segments.front(), seg(0, 116, 2621453785, 116, kAqua));
}

TEST(BlankDiagram, IsTheBareBackground) {
    const DiagramGeometry g = blankDiagram(kSize);
    EXPECT_EQ(g.width, 500);
    EXPECT_EQ(g.height, 415);
    EXPECT_TRUE(g.segments.empty());
}

} // namespace
} // namespace display
