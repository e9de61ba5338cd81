#include "display/device_grid.h"
#include "display/picture_placement.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace display {
namespace {

struct GridCase {
    double ratio;
    int strokeWidth;
    std::vector<std::int64_t> starts; // start(0), start(1), ...
};

TEST(DeviceGrid, WhereEachLogicalPixelStarts) {
    const GridCase cases[] = {
        {1, 1, {0, 1, 2, 3, 4, 5}},
        {1.25, 2, {0, 2, 3, 4, 5, 7, 8, 9, 10}},
        {1.5, 2, {0, 2, 3, 5, 6, 8, 9}},
        {1.75, 2, {0, 2, 4, 6, 7, 9, 11, 13, 14}},
        {2, 2, {0, 2, 4, 6, 8}},
        {2.5, 3, {0, 3, 5, 8, 10}},
        {3, 3, {0, 3, 6, 9}},
        // Not exact in binary: 10 x 1.1 is a hair over 11, 3 x 1.1 a hair under 3.3.
        {1.1, 2, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.ratio);
        const DeviceGrid grid(c.ratio);
        EXPECT_EQ(grid.strokeWidth(), c.strokeWidth);
        EXPECT_EQ(grid.identity(), c.ratio == 1);
        for (std::size_t q = 0; q < c.starts.size(); ++q) {
            EXPECT_EQ(grid.start(static_cast<std::int64_t>(q)), c.starts[q]) << q;
        }
    }
}

// Every device pixel belongs to exactly the logical pixel whose span holds it, spans are never
// wider than a stroke (so a line's squares always touch), and a bitmap at the device's ratio
// maps one to one.
TEST(DeviceGrid, SpansCoverTheDeviceAndNeverExceedAStroke) {
    for (const double ratio : {1.0, 1.1, 1.25, 4.0 / 3, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0}) {
        SCOPED_TRACE(ratio);
        const DeviceGrid grid(ratio);
        for (std::int64_t q = -50; q < 3000; ++q) {
            const std::int64_t first = grid.start(q);
            const std::int64_t next = grid.start(q + 1);
            ASSERT_GE(next - first, static_cast<std::int64_t>(std::floor(ratio + 1e-9))) << q;
            ASSERT_LE(next - first, grid.strokeWidth()) << q;
            ASSERT_GE(static_cast<double>(first), q * ratio - 1e-6) << q;
            for (std::int64_t v = first; v < next; ++v) {
                ASSERT_EQ(grid.logicalAt(v), q) << v;
                ASSERT_EQ(grid.bitmapPixelAt(v, 1), q) << v;
            }
        }
        if (ratio == std::floor(ratio)) {
            const auto whole = static_cast<int>(ratio);
            for (std::int64_t v = -20; v < 3000; ++v) {
                ASSERT_EQ(grid.bitmapPixelAt(v, whole), v) << v;
            }
        }
    }
}

TEST(DeviceGrid, BitmapOfAnotherRatioIsSampledAtEachDevicePixel) {
    // A 2x bitmap on a 1.5 screen: device pixel v shows its pixel floor(v * 4 / 3).
    const DeviceGrid grid(1.5);
    const std::array<std::int64_t, 7> expected{0, 1, 2, 4, 5, 6, 8};
    for (std::size_t v = 0; v < expected.size(); ++v) {
        EXPECT_EQ(grid.bitmapPixelAt(static_cast<std::int64_t>(v), 2), expected[v]) << v;
    }
    // A 1x bitmap on a 2 screen: each of its pixels on two device pixels.
    EXPECT_EQ(DeviceGrid(2).bitmapPixelAt(5, 1), 2);
}

// A 1x bitmap's pixel drawn as a line's: a square of ceil(ratio) from where it starts, so at 1.5
// a pixel that covers one device pixel reaches into the next pixel's first one.
TEST(DeviceGrid, WhichDevicePixelsTheBitmapPixelBeforeReaches) {
    struct Case {
        double ratio;
        int bitmapRatio;
        std::vector<int> reached; // device pixels 0, 1, 2, ... : 1 where reached from before
    };
    const Case cases[] = {
        {1, 1, {0, 0, 0, 0, 0, 0}},
        {2, 1, {0, 0, 0, 0, 0, 0}},
        {2, 2, {0, 0, 0, 0, 0, 0}},
        // Pixels start at -1, 0, 2, 3, 5, 6, 8: pixel 1 (device 2) reaches 3, pixel 3 reaches 6,
        // pixel -1 reaches 0.
        {1.5, 1, {1, 0, 0, 1, 0, 0, 1, 0, 0}},
        // Pixels start at -1, 0, 2, 3, 4, 5, 7: pixels 1, 2 and 3 reach 3, 4 and 5.
        {1.25, 1, {1, 0, 0, 1, 1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ratio << " from " << c.bitmapRatio);
        const DeviceGrid grid(c.ratio);
        for (std::size_t v = 0; v < c.reached.size(); ++v) {
            EXPECT_EQ(grid.reachedFromBefore(static_cast<std::int64_t>(v), c.bitmapRatio),
                      c.reached[v] == 1)
                << v;
        }
    }
    EXPECT_EQ(DeviceGrid(1.5).bitmapPixelStart(3, 1), 5);
    EXPECT_EQ(DeviceGrid(2).bitmapPixelStart(3, 2), 3);
}

TEST(PicturePlacement, DeviceRectangleAndTheLogicalOnesThatReachIt) {
    const PicturePlacement identity{DeviceGrid(1), 10, -20};
    EXPECT_EQ(identity.deviceRect(PixelRect{0, 20, 5, 5}), (PixelRect{10, 0, 5, 5}));
    EXPECT_EQ(identity.cover(PixelRect{10, 0, 5, 5}), (PixelRect{0, 20, 5, 5}));

    // At 1.5 picture pixel 3 (painter coordinate 4) starts at device 6, pixel 7 ends before 14.
    const PicturePlacement place{DeviceGrid(1.5), 1, 0};
    EXPECT_EQ(place.deviceRect(PixelRect{3, 0, 5, 2}), (PixelRect{6, 0, 8, 3}));
    // Squares of 2 from the pixel before (device 5 and 6) reach device 6 as well.
    const PixelRect cover = place.cover(PixelRect{6, 0, 8, 3});
    EXPECT_LE(cover.x, 2);
    EXPECT_GE(cover.right(), 8);
    for (std::int64_t x = cover.x - 3; x < cover.x; ++x) {
        EXPECT_LE(place.deviceX(x) + 2, 6) << "a pixel left out reaches the rectangle: " << x;
    }
    EXPECT_GE(place.deviceX(cover.right()), 14);
}

} // namespace
} // namespace display
