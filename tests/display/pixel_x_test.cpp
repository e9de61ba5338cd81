/*
 * Table-driven checks of the arithmetic between capture times, pixel columns and displayed text.
 * The scale is first turned into whole half microseconds per pixel, and the edge column is
 * computed from that. Rounding differs by purpose: edge columns round halves up, while the
 * readouts round halves to even.
 */
#include "display/general_float.h"
#include "display/pixel_x.h"
#include "display/readouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace display {
namespace {

// An overflow counts 65536 ticks and five ticks make 1 us, so {2, 3, 1} is 131075 ticks, 26215 us
// and column 26215.
struct PixelCase {
    std::int32_t overflows;
    std::int32_t ticks;
    double usPerPixel;
    std::int64_t x;
};

TEST(EdgePixelX, RoundsToNearestWithHalvesUp) {
    const PixelCase cases[] = {
        {0, 5, 2, 1},                    // 1 us / 2 = 0.5 exactly: up
        {0, 0, 0.5, 0},                  //
        {1, 0, 0.5, 26214},              // 26214.4
        {0, 500, 1, 100},                //
        {0, 874, 350, 0},                // 0.4994
        {0, 875, 350, 1},                // 0.5 exactly
        {0, 876, 350, 1},                //
        {0, 12, 0.5, 5},                 // 4.8
        {0, 3, 0.5, 1},                  // 1.2
        {2, 3, 1, 26215},                // 26215 exactly
        {0, -5, 2, 0},                   // -0.5: up, to 0
        {-1, 0, 0.5, -26214},            // -26214.4
        {0, -8, 0.5, -3},                // -3.2
        {99999, 99999, 0.5, 2621453785}, // beyond 32 bits
        {99999, 99999, 50000, 26215},    // 26214.5378
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(edgePixelX(c.overflows, c.ticks, halfUsPerPixel(c.usPerPixel)), c.x)
            << c.overflows << " " << c.ticks << " at " << c.usPerPixel;
    }
}

// Counting in half microseconds makes the 0.5 scale the whole number 1. Zero and negative scales
// both give 0, which stands for no scale.
TEST(HalfUsPerPixel, IsZeroWithoutAScale) {
    EXPECT_EQ(halfUsPerPixel(0), 0);
    EXPECT_EQ(halfUsPerPixel(-1), 0);
    EXPECT_EQ(halfUsPerPixel(0.5), 1);
    EXPECT_EQ(halfUsPerPixel(50000), 100000);
}

// Plain digits hold up to 15 figures before the point, so 1e15 switches to an exponent, as does
// 1e-6 at the small end. The exponent has no plus sign or padding, and trailing zeros are dropped.
TEST(FormatGeneralFloat, ShortestFormUpTo15Digits) {
    const std::pair<double, std::string> cases[] = {
        {0, "0"},
        {0.5, "0.5"},
        {1.5, "1.5"},
        {35000, "35000"},
        {-700, "-700"},
        {350, "350"},
        {50000, "50000"},
        {0.1, "0.1"},
        {-0.25, "-0.25"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1310726893.5, "1310726893.5"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.00001, "0.00001"},
        {0.000015, "0.000015"},
        {1e-6, "1E-6"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(formatGeneralFloat(value), text) << value;
    }
}

struct ReadoutCase {
    std::int64_t x;
    double usPerPixel;
    std::string us;
    std::string ms;
};

// Each unit is rounded on its own: 250 columns at 10 give 2500 uS exactly, but 2.5 mS becomes 2.
// Negative values mirror positive ones, a small negative shows as 0 without a minus sign, and a
// zero scale reads as 0.
TEST(Readouts, RoundHalfToEven) {
    const ReadoutCase cases[] = {
        {5, 0.5, "2 uS", "0 mS"},   // 2.5 to 2
        {3, 0.5, "2 uS", "0 mS"},   // 1.5 to 2
        {7, 0.5, "4 uS", "0 mS"},   // 3.5 to 4
        {50, 10, "500 uS", "0 mS"}, // 0.5 mS to 0
        {150, 10, "1500 uS", "2 mS"},
        {250, 10, "2500 uS", "2 mS"},
        {100, 350, "35000 uS", "35 mS"},
        {-5, 0.5, "-2 uS", "0 mS"},
        {-3, 0.5, "-2 uS", "0 mS"},
        {-150, 10, "-1500 uS", "-2 mS"},
        {-250, 10, "-2500 uS", "-2 mS"},
        {2000000000, 50000, "100000000000000 uS", "100000000000 mS"},
        {123, 0, "0 uS", "0 mS"},
    };
    for (const ReadoutCase& c : cases) {
        EXPECT_EQ(microsecondsText(c.x, c.usPerPixel), c.us) << c.x << " at " << c.usPerPixel;
        EXPECT_EQ(millisecondsText(c.x, c.usPerPixel), c.ms) << c.x << " at " << c.usPerPixel;
    }
}

TEST(Readouts, PointerPosition) {
    EXPECT_EQ(pointerText(12, 200), "12 x 200");
    EXPECT_EQ(pointerText(-7, -1), "-7 x -1");
}

} // namespace
} // namespace display
