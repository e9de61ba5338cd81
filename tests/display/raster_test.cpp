#include "display/raster.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

namespace display {
namespace {

constexpr Rgb kAny{1, 2, 3};
const PixelRect kEverything{-1000, -1000, 4000, 4000};

Segment line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
             Stroke stroke = Stroke::Solid) {
    return Segment{x0, y0, x1, y1, kAny, stroke};
}

TEST(Raster, LinesIncludeTheStartAndExcludeTheEnd) {
    EXPECT_EQ(segmentPixels(line(3, 5, 6, 5), kEverything),
              (std::vector<Pixel>{{3, 5}, {4, 5}, {5, 5}}));
    EXPECT_EQ(segmentPixels(line(6, 5, 3, 5), kEverything),
              (std::vector<Pixel>{{6, 5}, {5, 5}, {4, 5}}));
    EXPECT_EQ(segmentPixels(line(2, 116, 2, 113), kEverything),
              (std::vector<Pixel>{{2, 116}, {2, 115}, {2, 114}}));
    EXPECT_TRUE(segmentPixels(line(4, 4, 4, 4), kEverything).empty());
    EXPECT_EQ(segmentPixels(Segment{4, 4, 9, 9, kAny, Stroke::Pixel}, kEverything),
              (std::vector<Pixel>{{4, 4}}));
}

TEST(Raster, SlantedLinesStepOnePixelAlongTheLongerAxis) {
    // 4 across, 2 down: offsets 0, 0.5, 1, 1.5 round away from the start.
    EXPECT_EQ(segmentPixels(line(0, 0, 4, 2), kEverything),
              (std::vector<Pixel>{{0, 0}, {1, 1}, {2, 1}, {3, 2}}));
    EXPECT_EQ(segmentPixels(line(0, 0, -4, -2), kEverything),
              (std::vector<Pixel>{{0, 0}, {-1, -1}, {-2, -1}, {-3, -2}}));
    // Steeper than 45 degrees: one pixel per row.
    EXPECT_EQ(segmentPixels(line(10, 10, 11, 6), kEverything),
              (std::vector<Pixel>{{10, 10}, {10, 9}, {11, 8}, {11, 7}}));
    // The navy closing line after a reload: (0, 0) to (500, 25), half steps going down.
    const auto closing = segmentPixels(line(0, 0, 500, 25), kEverything);
    ASSERT_EQ(closing.size(), 500u);
    EXPECT_EQ(closing[9], (Pixel{9, 0}));
    EXPECT_EQ(closing[10], (Pixel{10, 1}));
    EXPECT_EQ(closing[499], (Pixel{499, 25}));
}

TEST(Raster, DashedLinesAre18OnAnd6Off) {
    const auto dashed = segmentPixels(line(40, 50, 140, 50, Stroke::Dashed), kEverything);
    std::set<std::int64_t> xs;
    for (const Pixel& p : dashed) {
        EXPECT_EQ(p.y, 50);
        xs.insert(p.x);
    }
    for (std::int64_t x = 40; x < 140; ++x) {
        EXPECT_EQ(xs.count(x) == 1, (x - 40) % 24 < 18) << x;
    }
    EXPECT_EQ(xs.count(140), 0u);
    // Drawn leftwards the dashes start at the right end.
    const auto back = segmentPixels(line(140, 50, 40, 50, Stroke::Dashed), kEverything);
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.front(), (Pixel{140, 50}));
    EXPECT_EQ(back[17], (Pixel{123, 50}));
    EXPECT_EQ(back[18], (Pixel{116, 50}));
}

// Any split of the columns gives the pixels of the whole line, each once.
TEST(Raster, RectanglesAgreeWithTheWholeLine) {
    const std::vector<Segment> segments{line(0, 0, 997, 25),
                                        line(997, 25, 3, 365),
                                        line(-20, 300, 1200, 290),
                                        line(500, 10, 520, 400),
                                        line(60, 200, 60, 17),
                                        line(700, 70, 20, 71),
                                        line(5, 5, 900, 5, Stroke::Dashed),
                                        line(900, 8, 5, 8, Stroke::Dashed)};
    for (const Segment& s : segments) {
        const auto whole = segmentPixels(s, kEverything);
        std::multiset<std::tuple<std::int64_t, std::int64_t>> expected;
        for (const Pixel& p : whole) {
            expected.insert({p.x, p.y});
        }
        std::multiset<std::tuple<std::int64_t, std::int64_t>> pieces;
        for (std::int64_t x = -1000; x < 3000; x += 37) {
            for (std::int64_t y = -1000; y < 3000; y += 1000) {
                for (const Pixel& p : segmentPixels(s, PixelRect{x, y, 37, 1000})) {
                    pieces.insert({p.x, p.y});
                }
            }
        }
        EXPECT_EQ(pieces, expected) << s.x0 << "," << s.y0 << " " << s.x1 << "," << s.y1;
    }
}

TEST(Raster, FarAwayColumnsCostOnlyTheirWidth) {
    // A line two billion pixels long, asked for ten columns near its end.
    const Segment s = line(0, 116, 2'000'000'000, 25);
    const auto pixels = segmentPixels(s, PixelRect{1'999'999'990, 0, 20, 415});
    ASSERT_EQ(pixels.size(), 10u);
    EXPECT_EQ(pixels.front().x, 1'999'999'990);
    EXPECT_EQ(pixels.back(), (Pixel{1'999'999'999, 25}));
    // The same slope shifted near 0 gives the same rows for the same distance from the end.
    const auto near = segmentPixels(line(0, 116, 2'000'000'000, 25), PixelRect{0, 0, 3, 415});
    EXPECT_EQ(near, (std::vector<Pixel>{{0, 116}, {1, 116}, {2, 116}}));
}

} // namespace
} // namespace display
