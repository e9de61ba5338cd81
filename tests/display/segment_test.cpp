/*
 * Checks the overlap of two pixel rectangles against a table of hand-worked cases, including empty
 * overlaps and widths beyond 32 bits.
 */
#include "display/segment.h"

#include <gtest/gtest.h>

namespace display {
namespace {

TEST(Intersected, TheRectangleBothCover) {
    struct Case {
        PixelRect a;
        PixelRect b;
        PixelRect both;
    };
    // Over the corner, x runs from 450 to min(500, 550), width 50, and y from 400 to min(415,
    // 500), height 15. An empty overlap keeps the larger x and y, with both sizes 0.
    const Case cases[] = {
        {{0, 0, 500, 415}, {100, 50, 20, 10}, {100, 50, 20, 10}},     // inside
        {{0, 0, 500, 415}, {450, 400, 100, 100}, {450, 400, 50, 15}}, // over the corner
        {{-30, -5, 50, 20}, {0, 0, 500, 415}, {0, 0, 20, 15}},        // from the left and above
        {{0, 0, 500, 415}, {500, 0, 10, 10}, {500, 0, 0, 0}},         // touching: empty
        {{0, 0, 500, 415}, {600, 500, 10, 10}, {600, 500, 0, 0}},     // apart: empty
        {{0, 0, 5'000'000'000, 415}, {4'999'999'000, 0, 1600, 415}, {4'999'999'000, 0, 1000, 415}},
    };
    for (const Case& c : cases) {
        // Swapping the arguments must not change the result.
        EXPECT_EQ(intersected(c.a, c.b), c.both);
        EXPECT_EQ(intersected(c.b, c.a), c.both);
        EXPECT_EQ(intersected(c.a, c.b).empty(), c.both.width == 0);
    }
}

} // namespace
} // namespace display
