#include "display/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace display {
namespace {

constexpr Rgb kAny{1, 2, 3};
const PixelRect kEverything{-1000, -1000, 4000, 4000};

Segment line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
             Stroke stroke = Stroke::Solid) {
    return Segment{x0, y0, x1, y1, kAny, stroke};
}

// The rule computed the slow way, one 128-bit division per pixel, to check the stepping
// against.
__extension__ using Wide = __int128;

std::int64_t referenceOffset(std::int64_t i, std::int64_t minor, std::int64_t major) {
    const Wide num = Wide{2} * i * minor + major;
    return static_cast<std::int64_t>(num / (Wide{2} * major));
}

std::vector<Pixel> referencePixels(const Segment& s, const PixelRect& clip) {
    std::vector<Pixel> out;
    if (clip.empty()) {
        return out;
    }
    const auto inside = [&](std::int64_t x, std::int64_t y) {
        return x >= clip.x && x < clip.right() && y >= clip.y && y < clip.bottom();
    };
    if (s.stroke == Stroke::Pixel) {
        if (inside(s.x0, s.y0)) {
            out.push_back({s.x0, s.y0});
        }
        return out;
    }
    const std::int64_t dx = s.x1 - s.x0;
    const std::int64_t dy = s.y1 - s.y0;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const std::int64_t sx = dx < 0 ? -1 : 1;
    const std::int64_t sy = dy < 0 ? -1 : 1;
    const bool xMajor = adx >= ady;
    const std::int64_t steps = xMajor ? adx : ady;
    if (steps == 0) {
        return out;
    }
    // The steps whose major coordinate lies in the clip.
    const Wide start = xMajor ? s.x0 : s.y0;
    const Wide dir = xMajor ? sx : sy;
    const Wide lo = xMajor ? clip.x : clip.y;
    const Wide hi = xMajor ? clip.right() : clip.bottom();
    const Wide first = std::max<Wide>(0, dir > 0 ? lo - start : start - (hi - 1));
    const Wide last = std::min<Wide>(steps - 1, dir > 0 ? hi - 1 - start : start - lo);
    for (std::int64_t i = static_cast<std::int64_t>(first); first <= last && i <= last; ++i) {
        if (s.stroke == Stroke::Dashed && i % kDashPeriod >= kDashOn) {
            continue;
        }
        const std::int64_t x = xMajor ? s.x0 + sx * i : s.x0 + sx * referenceOffset(i, adx, ady);
        const std::int64_t y = xMajor ? s.y0 + sy * referenceOffset(i, ady, adx) : s.y0 + sy * i;
        if (inside(x, y)) {
            out.push_back({x, y});
        }
    }
    return out;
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

// The stepped offsets from any first step equal the divided ones, step after step, where the
// error term is most likely to slip: exact halves, minor 0 or equal to major, a remainder
// that lands on the carry point, and values near the 64-bit limits.
TEST(Raster, SteppedOffsetsEqualTheDividedOnes) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t minor;
        std::int64_t major;
        std::int64_t first;
    };
    const Case cases[] = {
        {0, 1, 0},
        {1, 1, 0},
        {1, 2, 0},
        {2, 4, 3},
        {25, 500, 0},
        {25, 500, 9},
        {91, 300, 150},
        {3, 7, 1000},
        {6, 7, 5},
        {499, 500, 1},
        {1, kMax, 0},
        {1, kMax, kMax / 2 - 10},
        {1, kMax - 1, (kMax - 1) / 2 - 10},
        {kMax / 2, kMax, 0},
        {kMax / 2, kMax, kMax - 5000},
        {kMax / 2 + 1, kMax, kMax / 3},
        {kMax - 1, kMax, 12345},
        {kMax, kMax, kMax - 3000},
        {91'000'000'000, 2'000'000'000'000, 1'999'999'990'000},
        {kMax / 2 + 1, kMax - 1, 77},
    };
    for (const Case& c : cases) {
        detail::MinorSteps steps(c.first, c.minor, c.major);
        const std::int64_t end = std::min(c.major, c.first + 2000);
        for (std::int64_t i = c.first; i < end; ++i) {
            ASSERT_EQ(steps.offset(), referenceOffset(i, c.minor, c.major))
                << "minor " << c.minor << " major " << c.major << " first " << c.first << " at "
                << i;
            steps.next();
        }
    }
}

// Whole lines, clipped anywhere, in every direction, solid and dashed: the same pixels in the
// same order as the divided rule. Besides a few fixed rectangles, each line is looked at
// through rectangles placed on points along it, so the far parts of the huge ones are checked.
TEST(Raster, SteppedLinesEqualTheDividedRule) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const std::vector<Segment> segments{
        line(0, 0, 4, 2),
        line(0, 0, -4, -2),
        line(0, 0, 2, 4),
        line(3, 3, -3, 9),
        line(10, 10, 11, 6),
        line(0, 0, 500, 25),
        line(200, 116, 500, 25),
        line(997, 25, 3, 365),
        line(-20, 300, 1200, 290),
        line(500, 10, 520, 400),
        line(7, 7, 307, 307),
        line(307, 7, 7, 307),
        line(-5, 40, 600, 40),
        line(600, 41, -5, 41),
        line(60, 200, 60, 17),
        line(61, 17, 61, 200),
        line(5, 5, 900, 5, Stroke::Dashed),
        line(900, 8, 5, 8, Stroke::Dashed),
        line(0, 0, 899, 97, Stroke::Dashed),
        line(40, 700, 41, -60, Stroke::Dashed),
        line(0, 116, 2'000'000'000, 25),
        line(2'600'000'300, 25, 2'600'000'000, 116),
        line(0, 0, kMax, 1),
        line(kMax, 0, 0, 200),
        line(kMin / 2, 0, kMax / 2, kMax / 3),
        line(kMax / 2, 300, kMin / 2, -kMax / 2),
        line(0, kMax - 1, 1, 0),
        line(-7, kMin / 2, 5, kMax / 2),
        line(kMax, 3, 0, 3),
        line(kMin + 1, 5, kMin + 100, 5),
        line(kMax - 1, 6, kMax - 100, 6),
        line(7, kMin + 1, 7, -1),
        line(kMin + 1, 400, -1, 0, Stroke::Dashed),
        line(kMax / 4, kMax / 4, -kMax / 4, -kMax / 4 + 1, Stroke::Dashed),
    };
    const std::vector<PixelRect> fixed{
        kEverything,
        PixelRect{2, 1, 2, 5},
        PixelRect{37, 11, 213, 300},
        PixelRect{333, 0, 1, 415},
        PixelRect{0, 40, 1600, 2},
        PixelRect{2, 117, 1598, 300},
        PixelRect{-1600, 0, 1600, 415},
        PixelRect{kMax - 1600, kMax - 415, 1600, 415},
        PixelRect{kMin, kMin, 1600, 415},
        PixelRect{kMin, 0, 1600, 415},
        PixelRect{kMax - 1600, 0, 1600, 415},
    };
    // Sizes of the rectangles placed on the lines, the last one as big as a viewport.
    const std::vector<std::pair<std::int64_t, std::int64_t>> sizes{{3, 3}, {37, 300}, {1600, 415}};
    for (const Segment& s : segments) {
        std::vector<PixelRect> clips = fixed;
        for (int sixth = 0; sixth <= 6; ++sixth) {
            // The point a sixth of the way along, with a rectangle of w x h around it that
            // stays inside the 64-bit range.
            const auto around = [&](std::int64_t from, std::int64_t to, std::int64_t size,
                                    std::int64_t shift) {
                const Wide at = from + (Wide{to} - from) * sixth / 6 - size / 2 + shift;
                return static_cast<std::int64_t>(std::clamp<Wide>(at, kMin, kMax - size));
            };
            for (const auto& [w, h] : sizes) {
                clips.push_back(
                    PixelRect{around(s.x0, s.x1, w, sixth), around(s.y0, s.y1, h, -sixth), w, h});
            }
            // A viewport-sized rectangle centred on the line always holds some of its pixels.
            EXPECT_FALSE(referencePixels(s, clips.back()).empty()) << s.x0 << " " << sixth;
        }
        for (const PixelRect& clip : clips) {
            ASSERT_EQ(segmentPixels(s, clip), referencePixels(s, clip))
                << s.x0 << "," << s.y0 << " " << s.x1 << "," << s.y1 << " in " << clip.x << ","
                << clip.y << " " << clip.width << "x" << clip.height;
        }
    }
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
