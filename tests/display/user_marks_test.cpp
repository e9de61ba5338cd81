/*
 * Checks the conversions between ticks and pixel columns that user marks depend on, at scales
 * given in half microseconds per pixel. A column becomes a tick, snapped to a close edge; stored
 * ticks become placed columns, which are then drawn as lines or searched. Five ticks make a
 * microsecond throughout, so at one microsecond per pixel column 100 is tick 500.
 */
#include "display/pixel_x.h"
#include "display/user_marks.h"

#include "tests/capture/capture_builder.h"

#include <gtest/gtest.h>

namespace {

using display::PlacedMark;

// "50 uS" a division of 50 pixels: 1 us per pixel, two half microseconds.
constexpr std::int64_t kOneUsPerPixel = 2;

TEST(UserMarks, TicksAtAColumnAreExactAndTheInverseOfPixelX) {
    const struct {
        std::int64_t x;
        std::int64_t halfUs;
        std::int64_t ticks;
    } cases[] = {
        {0, 2, 0},    {1, 2, 5},           {123, 2, 615},
        {-4, 2, -20}, {1, 1, 3}, // 0.5 us per pixel: column 1 starts between ticks 2 and 3
        {3, 1, 8},    {1000, 200, 500000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(display::ticksAtColumn(c.x, c.halfUs), c.ticks) << c.x << " at " << c.halfUs;
        // Column 1 at half a microsecond per pixel is 2.5 ticks, taken as 3; 3 ticks are 1.2
        // pixels, column 1 again.
        EXPECT_EQ(display::ticksPixelX(c.ticks, c.halfUs), c.x) << c.x << " at " << c.halfUs;
    }
}

TEST(UserMarks, APutMarkSnapsToTheNearestEdgeWithinAFewPixels) {
    capture::Channels channels{
        capture_test::channel(true, false, {capture_test::row(100, 300)}),
        capture_test::channel(true, false, {capture_test::row(104, 500)}),
        // Inactive: its edge at 98 us never catches a mark.
        capture_test::channel(true, false, {capture_test::row(98, 99)}, false)};
    const struct {
        const char* name;
        std::int64_t x;
        std::int64_t ticks;
    } cases[] = {
        {"on the edge", 100, 500},
        {"three pixels before it", 97, 500},
        {"between two edges, nearer the second", 103, 520},
        {"too far from any edge", 200, 1000},
        {"just past the reach", 95, 475},
        {"on the falling edge", 301, 1500},
    };
    for (const auto& c : cases) {
        // With a reach of 4, column 103 takes the edge at 104, tick 520. Column 95 is 5 from the
        // edge at 100 and keeps its own tick, 475, though the inactive edge is within reach.
        EXPECT_EQ(display::markTicksAt(c.x, kOneUsPerPixel, channels, 4), c.ticks) << c.name;
    }
}

TEST(UserMarks, PlacedAtTheScaleWithTheReferencesMutedAndDrawnFirst) {
    const std::vector<PlacedMark> placed = display::placedMarks(
        {{500, "M1", ""}, {6173, "M2", "nota"}}, {{1000, "R1", ""}}, kOneUsPerPixel);
    ASSERT_EQ(placed.size(), 3U);
    EXPECT_EQ(placed[0], (PlacedMark{100, "M1", false}));
    // 6173 ticks are 1234.6 pixels, placed at the nearest column.
    EXPECT_EQ(placed[1], (PlacedMark{1235, "M2", false}));
    EXPECT_EQ(placed[2], (PlacedMark{200, "R1", true}));
    const std::vector<display::Segment> lines = display::userMarkSegments(placed, 380);
    ASSERT_EQ(lines.size(), 3U);
    // The reference is last in placed but first here, so user marks are drawn over it.
    EXPECT_EQ(lines[0], (display::Segment{200, 0, 200, 380, display::kReferenceMarkColor}));
    EXPECT_EQ(lines[1], (display::Segment{100, 0, 100, 380, display::kUserMarkColor}));
    EXPECT_NE(display::kUserMarkColor, (display::Rgb{255, 0, 0}));
}

TEST(UserMarks, TheMarkNearAColumnIsTheCurrentCapturesNearest) {
    const std::vector<PlacedMark> marks{{100, "M1", false}, {104, "M2", false}, {300, "R", true}};
    const struct {
        std::int64_t x;
        std::optional<std::size_t> found;
    } cases[] = {
        {100, 0},           {101, 0}, {103, 1}, {108, 1}, {109, std::nullopt}, {300, std::nullopt},
        {-50, std::nullopt}};
    for (const auto& c : cases) {
        // The reach includes its end: 108 is 4 from 104 and finds it, 109 does not. Column 300
        // hits a mark exactly, but a muted one is passed over.
        EXPECT_EQ(display::markNear(marks, c.x, 4), c.found) << c.x;
    }
}

} // namespace
