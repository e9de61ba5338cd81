/*
 * Checks zooming as plain arithmetic on scale indices, microseconds per pixel and scroll offsets,
 * with no window involved. The first two tests pin down stepping through the scale table and
 * finding a scale's index; the others check the scroll offset chosen when the scale changes. The
 * large case table takes its scales and picture widths from the same table and diagram builder, so
 * a change in either can move its expected offsets.
 */
#include "display/diagram_geometry.h"
#include "display/scale_table.h"
#include "display/zoom.h"

#include "tests/capture/capture_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace display {
namespace {

// Positive steps lower the index and negative ones raise it: 9 with -3 gives 12. Steps past an end
// are cut off there, so 1 with 5 gives 0, not -4.
TEST(ZoomedScaleIndex, StepsThroughTheTableAndStopsAtItsEnds) {
    const struct {
        int index;
        int steps;
        int expected;
    } cases[] = {
        {9, 1, 8}, {9, -1, 10}, {9, -3, 12},  {1, 1, 0},
        {0, 1, 0}, {1, 5, 0},   {16, -1, 16}, {16, 1, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zoomedScaleIndex(c.index, c.steps), c.expected) << c.index << " " << c.steps;
    }
}

TEST(ScaleIndexOf, FindsOnlyTheTablesScales) {
    for (int i = 0; i < kScaleCount; ++i) {
        EXPECT_EQ(scaleIndexOf(scaleAt(i)->usPerPixel), i);
    }
    // Index 0 is a real answer, so a miss has to be an empty result and not 0.
    EXPECT_FALSE(scaleIndexOf(0));
    EXPECT_FALSE(scaleIndexOf(30));
}

// A zoom step on the demo-shaped capture (its last edge at 996 ms) in a viewport 400 columns
// wide: the time under the pointer stays under it unless the picture ends first, and then the
// view stands at that end.
TEST(AnchoredScroll, KeepsTheTimeUnderThePointer) {
    constexpr std::int64_t kViewport = 400;
    constexpr PictureSize kSize{500, 415, 100};
    const capture::Channels demo = capture_test::demoLike();
    // The last offset depends on the scale, so it is computed for each one: picture width less
    // viewport.
    const auto maxScroll = [&](int index) {
        return buildDiagram(demo, scaleAt(index)->usPerPixel, kSize)->width - kViewport;
    };
    enum class Lands { KeepingTheTime, AtTheStart, AtTheEnd };
    constexpr std::int64_t kAtEnd = -1; // the old picture's last scroll offset
    const struct {
        const char* name;
        int from;
        int to;
        std::int64_t scroll;
        std::int64_t pointerX;
        std::int64_t expected;
        Lands lands;
    } cases[] = {
        {"into the finest, at the start, left", 1, 0, 0, 0, 0, Lands::KeepingTheTime},
        {"into the finest, at the start, right", 1, 0, 0, 399, 399, Lands::KeepingTheTime},
        {"out of the finest, at the start", 0, 1, 0, 399, 0, Lands::AtTheStart},
        {"out of the finest, in the middle", 0, 1, 1'000'000, 200, 499'900, Lands::KeepingTheTime},
        {"into the finest, at the end", 1, 0, kAtEnd, 399, 1'991'599, Lands::KeepingTheTime},
        {"out of the finest, at the end", 0, 1, kAtEnd, 399, 995'600, Lands::AtTheEnd},
        {"into the coarsest's neighbour", 16, 15, 0, 50, 75, Lands::KeepingTheTime},
        {"out of the coarsest's neighbour, at the end", 15, 16, kAtEnd, 399, 0, Lands::AtTheStart},
        {"into the coarsest's neighbour, at the end", 16, 15, kAtEnd, 399, 100, Lands::AtTheEnd},
        {"coarsest to finest at once", 16, 0, 0, 200, 1'991'600, Lands::AtTheEnd},
        {"finest to coarsest at once", 0, 16, kAtEnd, 0, 20, Lands::KeepingTheTime},
    };
    for (const auto& c : cases) {
        const double oldUs = scaleAt(c.from)->usPerPixel;
        const double newUs = scaleAt(c.to)->usPerPixel;
        // The offset -1 only marks a case and must be replaced before any arithmetic. Out of the
        // finest at the end, 1,991,600 + 399 halves to column 995,999.5; less 399 that is past the
        // last offset, 995,600, so the view stops there.
        const std::int64_t scroll = c.scroll == kAtEnd ? maxScroll(c.from) : c.scroll;
        const std::int64_t newMax = maxScroll(c.to);
        const std::int64_t result = anchoredScroll(oldUs, newUs, c.pointerX, scroll, newMax);
        EXPECT_EQ(result, c.expected) << c.name;

        const double before = static_cast<double>(scroll + c.pointerX) * oldUs;
        const double after = static_cast<double>(result + c.pointerX) * newUs;
        switch (c.lands) {
        case Lands::KeepingTheTime:
            // Offsets are whole columns, so rounding may move the time by up to half a new column.
            EXPECT_LE(std::fabs(after - before), newUs / 2) << c.name;
            break;
        case Lands::AtTheStart:
            EXPECT_EQ(result, 0) << c.name;
            // The unclamped offset must really be negative, or stopping at 0 would be wrong:
            // pointer column 399 of the finest becomes 199.5, which is left of 399.
            EXPECT_LT(before / newUs, static_cast<double>(c.pointerX)) << c.name;
            break;
        case Lands::AtTheEnd:
            EXPECT_EQ(result, newMax) << c.name;
            EXPECT_GT(before / newUs - static_cast<double>(c.pointerX), static_cast<double>(newMax))
                << c.name;
            break;
        }
    }
}

TEST(AnchoredScroll, ExactHalvesRoundUpAndNoScaleKeepsTheOffset) {
    // 3 columns at 0.5 us is 1.5 us: column 1.5 at 1 us rounds up to 2.
    EXPECT_EQ(anchoredScroll(0.5, 1, 0, 3, 1000), 2);
    // With either scale 0 no time can be worked out, so the offset stays, but is still held to the
    // new maximum: 300 passes, 3000 becomes 1000.
    EXPECT_EQ(anchoredScroll(0, 1, 10, 300, 1000), 300);
    EXPECT_EQ(anchoredScroll(1, 0, 10, 3000, 1000), 1000);
    // A picture narrower than the viewport cannot scroll at all.
    EXPECT_EQ(anchoredScroll(1, 0.5, 10, 0, -250), 0);
}

} // namespace
} // namespace display
