#include "display/place_mark.h"

#include "display/reference_overlay.h"

#include <gtest/gtest.h>

#include <vector>

namespace display {
namespace {

TEST(PlaceMark, TwoLinesThroughTheChannelsBandBesideTheColumn) {
    const Rgb m = kPlaceMarkColor;
    // Channel 1's band is rows 15 to 126, channel 3's 266 to 375; the end row is left out.
    EXPECT_EQ(placeMarkSegments(100, 0),
              (std::vector<Segment>{{98, 15, 98, 127, m, Stroke::Solid},
                                    {102, 15, 102, 127, m, Stroke::Solid}}));
    EXPECT_EQ(placeMarkSegments(5000, 2),
              (std::vector<Segment>{{4998, 266, 4998, 376, m, Stroke::Solid},
                                    {5002, 266, 5002, 376, m, Stroke::Solid}}));
    // At the picture's left edge only the line inside it.
    EXPECT_EQ(placeMarkSegments(1, 1), (std::vector<Segment>{{3, 140, 3, 251, m, Stroke::Solid}}));
    // Apart from every colour the diagram draws already.
    for (const Rgb taken : {Rgb{0, 255, 255}, Rgb{0, 255, 0}, Rgb{255, 255, 0}, Rgb{255, 0, 0},
                            kReferenceColors[0], kReferenceColors[1], kReferenceColors[2]}) {
        EXPECT_NE(m, taken);
    }
}

TEST(PlaceScrollX, TheColumnInTheMiddleWithinThePicture) {
    const struct {
        std::int64_t x;
        std::int64_t viewport;
        std::int64_t maxScroll;
        std::int64_t scroll;
    } cases[] = {
        {10130, 700, 100000, 9780},
        {10130, 701, 100000, 9780},
        {100, 700, 100000, 0},      // near the start: the picture's left edge
        {99990, 700, 99000, 99000}, // near the end: its right edge
        {-50, 700, 100000, 0},      // before the capture's time 0
        {400, 700, 0, 0},           // a picture narrower than the viewport
        {3'000'000'000, 700, 1'999'999'300, 1'999'999'300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placeScrollX(c.x, c.viewport, c.maxScroll), c.scroll) << c.x << " " << c.viewport;
    }
}

} // namespace
} // namespace display
