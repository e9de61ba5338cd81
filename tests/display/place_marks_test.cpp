/*
 * Checks how places given in ticks become column spans, rows of segments, labels and scroll
 * positions. Spans are worked out per channel and scale, then drawn as horizontal segments into a
 * list of their own in the geometry. The remaining cases look places up by time, step through them
 * in a circle and centre a column in the viewport.
 */
#include "display/place_marks.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using display::ColumnSpan;
using display::MarkedPlace;

TEST(PlaceMarks, SpansPerChannelMergedAtAnyScale) {
    // halfUs 2 is 1 µs per pixel: 5 ticks a column.
    const std::vector<MarkedPlace> places{
        {0, 500, 1000, "a"},  // columns 100 to 200
        {0, 1010, 1010, "b"}, // a point at column 202: touches the first, merged
        {0, 5000, 5000, "c"}, // alone at column 1000
        {1, 0, 0, "d"},       {0, 2000, 1500, "e"}, // an end before its start still spans both
    };
    // Each span takes one extra column on both sides, ends included: columns 100 to 200 give 99 to
    // 201, and the point at 202 gives 201 to 203, so they merge into 99 to 203. Spans come out in
    // column order whatever the order of the places, and may start at -1.
    const struct {
        int channel;
        std::int64_t halfUs;
        std::vector<ColumnSpan> spans;
    } cases[] = {
        {0, 2, {{99, 203}, {299, 401}, {999, 1001}}},
        // Coarser, everything on channel 1 runs together but the lone point.
        {0, 200, {{0, 5}, {9, 11}}},
        {1, 2, {{-1, 1}}},
        {2, 2, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(display::placeSpans(places, c.channel, c.halfUs), c.spans)
            << c.channel << " at " << c.halfUs;
    }
}

TEST(PlaceMarks, MarksBelowTheLowLevelInTheirOwnColour) {
    display::DiagramGeometry geometry;
    display::addPlaceMarks(geometry, {{2, 500, 1000, "x"}}, 1.0);
    const display::MarkRows rows = display::placeMarkRows(2);
    EXPECT_GT(rows.first, display::kChannelLevels[2].low);
    EXPECT_LT(rows.last, display::kChannelLevels[2].low + display::kBandMargin);
    // One segment per row, with the last row included.
    ASSERT_EQ(geometry.violationSegments.size(),
              static_cast<std::size_t>(rows.last - rows.first + 1));
    for (const display::Segment& s : geometry.violationSegments) {
        EXPECT_EQ(s.x0, 99);
        // A segment leaves out its end pixel, so the span 99 to 201 ends at 202.
        EXPECT_EQ(s.x1, 202);
        EXPECT_EQ(s.y0, s.y1);
        EXPECT_EQ(s.color, display::kViolationColor);
        EXPECT_NE(s.color, display::kDifferenceColor);
    }
    EXPECT_TRUE(geometry.segments.empty());
    EXPECT_TRUE(geometry.differenceSegments.empty());
    // With a scale of 0 no column can be worked out, so nothing is added.
    display::DiagramGeometry unscaled;
    display::addPlaceMarks(unscaled, {{0, 1, 2, "x"}}, 0);
    EXPECT_TRUE(unscaled.violationSegments.empty());
}

TEST(PlaceMarks, LabelsUnderATimeAndWalkingThePlaces) {
    const std::vector<MarkedPlace> places{{0, 100, 200, "periodo"},
                                          {0, 150, 300, "alto"},
                                          {0, 180, 190, "periodo"},
                                          {1, 100, 200, "x"}};
    // Tick 185 lies in three places, but a repeated label is listed once, in order of first
    // appearance.
    EXPECT_EQ(display::labelsAt(places, 0, 185), (std::vector<std::string>{"periodo", "alto"}));
    // A place's end tick still belongs to it.
    EXPECT_EQ(display::labelsAt(places, 0, 200), (std::vector<std::string>{"periodo", "alto"}));
    EXPECT_EQ(display::labelsAt(places, 0, 99), std::vector<std::string>{});
    EXPECT_EQ(display::labelsAt(places, 2, 150), std::vector<std::string>{});

    // With nothing shown, or an index past the count such as 7 of 3, stepping forward starts at
    // the first place.
    const struct {
        std::size_t count;
        std::optional<std::size_t> shown;
        bool forward;
        std::optional<std::size_t> next;
    } steps[] = {
        {0, std::nullopt, true, std::nullopt},
        {3, std::nullopt, true, 0},
        {3, std::nullopt, false, 2},
        {3, 0, true, 1},
        {3, 2, true, 0},
        {3, 0, false, 2},
        {3, 1, false, 0},
        {3, 7, true, 0},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(display::steppedPlace(s.count, s.shown, s.forward), s.next) << s.count;
    }
    // 1000 less half of 400 is 800; other results are held between 0 and the maximum, and a
    // negative maximum gives 0.
    EXPECT_EQ(display::centredScroll(1000, 400, 5000), 800);
    EXPECT_EQ(display::centredScroll(100, 400, 5000), 0);
    EXPECT_EQ(display::centredScroll(4900, 400, 4000), 4000);
    EXPECT_EQ(display::centredScroll(100, 400, -5), 0);
}

} // namespace
