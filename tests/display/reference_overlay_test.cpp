#include "display/reference_overlay.h"

#include "display/pixel_x.h"
#include "display/pointer_pulse.h"

#include "channel_builder.h"
#include "tests/capture/capture_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace display {
namespace {

using capture_test::channel;
using capture_test::row;
using capture_test::Rows;
using compare::AlignmentMode;
using testing::kSize;
using testing::seg;

constexpr Rgb kNavy{0, 0, 128};
// At 1 us per pixel: 2 half microseconds.
constexpr std::int64_t kHalfUs1 = 2;

} // namespace

void PrintTo(const ColumnSpan& span, std::ostream* out) {
    *out << "[" << span.first << ", " << span.last << "]";
}

namespace {

capture::Channels onChannel(int c, const capture::ChannelRecord& record) {
    capture::Channels channels{};
    channels[static_cast<std::size_t>(c)] = record;
    return channels;
}

compare::Comparison compared(const capture::Channels& reference, const capture::Channels& current,
                             AlignmentMode mode = AlignmentMode::None,
                             std::int64_t toleranceTenthsUs = 0) {
    return compare::compareCaptures(reference, current, {{mode}, toleranceTenthsUs});
}

// Channel 1 from its rising edge: one pulse, its rise 10 us late in the current capture. At
// 1 us per pixel the reference is drawn as a trace of its own, under the current one, which is
// the trace buildDiagram draws; the rise is ticked from the reference's column to the
// current's, a column further on each side.
TEST(BuildComparedDiagram, TheReferenceUnderTheTracesAndTheMovedEdgeOnTheRuler) {
    const capture::Channels reference = onChannel(0, channel(true, false, {row(100, 200)}));
    const capture::Channels current = onChannel(0, channel(true, false, {row(110, 200)}));
    const auto g = buildComparedDiagram(current, compared(reference, current), 1, kSize);
    ASSERT_TRUE(g);
    const Rgb muted = kReferenceColors[0];
    EXPECT_EQ(g->referenceSegments,
              (std::vector<Segment>{seg(0, 116, 100, 116, muted), seg(100, 116, 100, 25, muted),
                                    seg(100, 25, 200, 25, muted), seg(200, 25, 200, 116, muted),
                                    seg(200, 116, 500, 116, muted)}));
    EXPECT_EQ(g->segments, buildDiagram(current, 1, kSize)->segments);
    std::vector<Segment> ticks;
    for (int y = 1; y <= 9; ++y) {
        ticks.push_back(seg(99, y, 112, y, kDifferenceColor));
    }
    EXPECT_EQ(g->differenceSegments, ticks);
    EXPECT_EQ(g->width, 500);
}

// Where the reference reaches past the current capture's edges the picture widens by whole
// tiles, and the current traces' closing lines reach the new width too.
TEST(BuildComparedDiagram, TheReferenceWidensThePicture) {
    const capture::Channels reference =
        onChannel(1, channel(false, true, {row(730, 100), row(1000, 900)}));
    const capture::Channels current = onChannel(0, channel(false, true, {row(200, 100)}));
    const auto g = buildComparedDiagram(current, compared(reference, current), 1, kSize);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, 1000);
    EXPECT_EQ(g->segments.back(), seg(200, 25, 1000, 25, kNavy));
    const Rgb muted = kReferenceColors[1];
    EXPECT_EQ(
        g->referenceSegments,
        (std::vector<Segment>{seg(0, 150, 100, 150, muted), seg(100, 150, 100, 240, muted),
                              seg(100, 240, 730, 240, muted), seg(730, 240, 730, 150, muted),
                              seg(730, 150, 900, 150, muted), seg(900, 150, 900, 240, muted),
                              seg(900, 240, 1000, 240, muted), seg(1000, 240, 1000, 150, muted)}));
}

TEST(BuildComparedDiagram, NothingWithoutAScale) {
    const capture::Channels channels = onChannel(0, channel(true, false, {row(100, 200)}));
    EXPECT_FALSE(buildComparedDiagram(channels, compared(channels, channels), 0, kSize));
}

// The ticks of one channel at 1 us per pixel unless the case says otherwise; the current
// capture's axis is the reference's moved by the alignment.
TEST(DifferenceSpans, EachDifferingEdgeAtLeastThreeColumnsMergedInOrder) {
    const Rows pulses{row(1000, 1500), row(2000, 2500), row(3000, 3500)};
    struct Case {
        const char* name;
        Rows reference;
        Rows current;
        AlignmentMode mode;
        std::int64_t toleranceTenthsUs;
        std::int64_t halfUs;
        std::vector<ColumnSpan> spans;
    };
    const Case cases[] = {
        {"the same", pulses, pulses, AlignmentMode::None, 0, kHalfUs1, {}},
        {"a rise 30 us early",
         pulses,
         {row(1000, 1500), row(1970, 2500), row(3000, 3500)},
         AlignmentMode::None,
         0,
         kHalfUs1,
         {{1969, 2001}}},
        {"within the tolerance",
         pulses,
         {row(1000, 1500), row(1970, 2500), row(3000, 3500)},
         AlignmentMode::None,
         300,
         kHalfUs1,
         {}},
        // The second pulse is missing: its two edges at their reference columns.
        {"a missing pulse",
         pulses,
         {row(1000, 1500), row(3000, 3500)},
         AlignmentMode::None,
         0,
         kHalfUs1,
         {{1999, 2001}, {2499, 2501}}},
        {"an extra pulse",
         {row(1000, 1500), row(3000, 3500)},
         pulses,
         AlignmentMode::None,
         0,
         kHalfUs1,
         {{1999, 2001}, {2499, 2501}}},
        // Aligned on the first edge the current capture starts 4000 us later: the missing
        // pulse is ticked where it would be on the current axis, 6000 and 6500 us.
        {"a missing pulse on the current axis",
         pulses,
         {row(5000, 5500), row(7000, 7500)},
         AlignmentMode::FirstEdge,
         0,
         kHalfUs1,
         {{5999, 6001}, {6499, 6501}}},
        // At "5 S" (50000 us per pixel) the whole capture is column 0: one tick reaching a
        // column on each side.
        {"the coarsest scale",
         pulses,
         {row(1000, 1500), row(2000, 2500), row(3000, 3501)},
         AlignmentMode::None,
         0,
         halfUsPerPixel(50000),
         {{-1, 1}}},
        // At 200 us per pixel the first pulse's moved rise and fall are ticked at columns 4 to
        // 6 and 7 to 9: touching, they become one tick.
        {"neighbours merge",
         pulses,
         {row(1001, 1501), row(2000, 2500), row(3000, 3500)},
         AlignmentMode::None,
         0,
         halfUsPerPixel(200),
         {{4, 9}}},
    };
    for (const Case& c : cases) {
        const capture::Channels reference = onChannel(1, channel(true, false, c.reference));
        const capture::Channels current = onChannel(1, channel(true, false, c.current));
        const compare::Comparison comparison =
            compared(reference, current, c.mode, c.toleranceTenthsUs);
        EXPECT_EQ(differenceSpans(comparison, 1, c.halfUs), c.spans) << c.name;
        EXPECT_TRUE(differenceSpans(comparison, 0, c.halfUs).empty()) << c.name;
    }
}

// A channel active in one capture only differs at every edge it has.
TEST(DifferenceSpans, AChannelActiveInOneCaptureOnlyIsTickedAtEveryEdge) {
    const capture::Channels active =
        onChannel(2, channel(false, true, {row(300, 100), row(700, 500)}));
    const capture::Channels none{};
    const std::vector<ColumnSpan> edges{{99, 101}, {299, 301}, {499, 501}, {699, 701}};
    EXPECT_EQ(differenceSpans(compared(none, active), 2, kHalfUs1), edges);
    EXPECT_EQ(differenceSpans(compared(active, none), 2, kHalfUs1), edges);
}

// The readout under the pointer: the nearest current edge and its difference from the
// reference, from the comparison the redraw drew.
TEST(PulseUnderPointer, GivesTheNearestEdgesDifferenceWhenAReferenceIsDrawn) {
    const capture::Channels reference = onChannel(0, channel(true, false, {row(100, 200)}));
    const capture::Channels current = onChannel(0, channel(true, false, {row(110, 200)}));
    DrawnTraces drawn = drawnTraces(current, 1);
    EXPECT_FALSE(pulseUnderPointer(drawn, 120, 70)->nearEdge);

    drawn.comparison = compared(reference, current);
    const auto rise = pulseUnderPointer(drawn, 120, 70);
    ASSERT_TRUE(rise && rise->nearEdge);
    EXPECT_EQ(*rise->nearEdge, (compare::EdgeNear{0, 50, true}));
    const auto fall = pulseUnderPointer(drawn, 190, 70);
    ASSERT_TRUE(fall && fall->nearEdge);
    EXPECT_EQ(*fall->nearEdge, (compare::EdgeNear{1, 0, false}));
}

} // namespace
} // namespace display
