/*
 * Takes a measuring tool through arming, two pointer releases and cancelling, comparing the
 * returned actions (log lines, marks, cancel flag) with the state the tool keeps. The order of
 * calls matters: a release counts only after startMeasuring, and the second one ends the
 * measurement. The later tests need no tool; they turn marks into segments and pixels to check the
 * shapes drawn for a click and for the measured span.
 */
#include "display/measure_tool.h"
#include "display/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace display {
namespace {

const std::string kStart = "Medir ... Fije punto INICIAL haciendo Click con el ratón";
const std::string kFinal = "Medir ... Fije punto FINAL haciendo Click con el ratón";

// Checks the colour of each line while collecting its text, so every test that goes through here
// also covers the log colour.
std::vector<std::string> texts(const MeasureActions& a) {
    std::vector<std::string> out;
    for (const LogLine& line : a.log) {
        EXPECT_EQ(line.color, (Rgb{255, 225, 240}));
        out.push_back(line.text);
    }
    return out;
}

TEST(MeasureTool, TwoClicksAt35mS) {
    MeasureTool tool;
    const MeasureActions armed = tool.startMeasuring();
    EXPECT_EQ(texts(armed), std::vector<std::string>{kStart});
    EXPECT_EQ(armed.cancelEnabled, true);
    EXPECT_TRUE(tool.state().firstPointPending);

    const MeasureActions first = tool.pointerReleased(100, 50, 350);
    EXPECT_EQ(texts(first), (std::vector<std::string>{"Punto Inicial X=35000", kFinal}));
    EXPECT_EQ(first.marks, (std::vector<MeasureMark>{{MeasureMark::Kind::Marker, 100, 50, 0}}));
    EXPECT_FALSE(first.cancelEnabled);
    // The first click stores its column and row, while the second column and the measured time
    // stay 0 until the next release.
    EXPECT_EQ(tool.state(), (MeasureState{false, true, 100, 0, 50, 0}));

    // The second click's y is ignored: marks and line stay at the first click's y.
    const MeasureActions second = tool.pointerReleased(40, 300, 350);
    // Column 40 at 350 us per pixel is 14000 us. The second click lies left of the first, yet the
    // interval comes out positive: 35000 - 14000 = 21000.
    EXPECT_EQ(texts(second), (std::vector<std::string>{"Punto Final X=14000",
                                                       "Medir ... Medida realizada en uS =21000"}));
    EXPECT_EQ(second.marks, (std::vector<MeasureMark>{{MeasureMark::Kind::Marker, 40, 50, 0},
                                                      {MeasureMark::Kind::Span, 100, 50, 40}}));
    EXPECT_EQ(second.cancelEnabled, false);
    EXPECT_EQ(tool.state(), (MeasureState{false, false, 100, 40, 50, 21000}));

    // Idle again: a release changes and logs nothing.
    const MeasureActions idle = tool.pointerReleased(7, 8, 350);
    EXPECT_TRUE(idle.log.empty());
    EXPECT_TRUE(idle.marks.empty());
    EXPECT_FALSE(idle.cancelEnabled);
    EXPECT_EQ(tool.state().measuredUs, 21000);
}

TEST(MeasureTool, NegativeXAndFractionalScale) {
    MeasureTool tool;
    tool.startMeasuring();
    // The interval comes from the stored columns, not from the logged times: (3 + 70) * 10 = 730,
    // whereas 1.5 and -700 as logged would give 701.5.
    EXPECT_EQ(texts(tool.pointerReleased(3, 10, 0.5)),
              (std::vector<std::string>{"Punto Inicial X=1.5", kFinal}));
    // A scale change between the clicks applies to the final point and the interval.
    EXPECT_EQ(
        texts(tool.pointerReleased(-70, 90, 10)),
        (std::vector<std::string>{"Punto Final X=-700", "Medir ... Medida realizada en uS =730"}));
    EXPECT_EQ(tool.state().endX, -70);
}

TEST(MeasureTool, CancelAndRestart) {
    MeasureTool tool;
    tool.startMeasuring();
    tool.pointerReleased(10, 20, 1);
    const MeasureActions cancel = tool.cancelMeasuring();
    EXPECT_TRUE(cancel.log.empty());
    EXPECT_TRUE(cancel.marks.empty());
    EXPECT_EQ(cancel.cancelEnabled, false);
    EXPECT_EQ(tool.state(), MeasureState{});
    // Cancelling also drops the armed state, so this release is ignored until startMeasuring is
    // called again.
    EXPECT_TRUE(tool.pointerReleased(30, 20, 1).log.empty());

    // "Medir" restarts in the middle of a measurement.
    tool.startMeasuring();
    tool.pointerReleased(10, 20, 1);
    tool.startMeasuring();
    // Restarting forgets the click at column 10; the next release is an initial point again, not
    // the end of the old measurement.
    EXPECT_EQ(tool.state(), (MeasureState{true, false, 0, 0, 0, 0}));
    EXPECT_EQ(texts(tool.pointerReleased(44, 1, 1)).front(), "Punto Inicial X=44");
}

TEST(MeasureTool, ExtremeClicksStayExact) {
    MeasureTool tool;
    tool.startMeasuring();
    tool.pointerReleased(-2'000'000'000, 0, 50000);
    // The columns are 4,000,000,000 apart, more than a signed 32-bit integer holds, and 50000 us
    // each makes 2e14, expected in plain digits without an exponent.
    const auto lines = texts(tool.pointerReleased(2'000'000'000, 0, 50000));
    EXPECT_EQ(lines.back(), "Medir ... Medida realizada en uS =200000000000000");
}

using PixelSet = std::set<std::pair<std::int64_t, std::int64_t>>;

// The set drops order and repeats, so only which pixels are covered is compared.
PixelSet markPixels(const MeasureMark& mark, const PixelRect& clip) {
    PixelSet out;
    for (const Segment& s : markSegments(mark)) {
        EXPECT_EQ(s.color, (Rgb{255, 0, 0}));
        for (const Pixel& p : segmentPixels(s, clip)) {
            out.insert({p.x, p.y});
        }
    }
    return out;
}

TEST(MeasureMarks, MarkerIsTheCentreAndFourBrackets) {
    // The brackets reach five pixels from the centre but are not mirror images: the top right one
    // has its three-pixel arm along the row, the other three have it along the column.
    const PixelSet expected{{40, 50},                                // centre
                            {35, 47}, {35, 46}, {35, 45}, {36, 45},  // top left
                            {35, 53}, {35, 54}, {35, 55}, {36, 55},  // bottom left
                            {43, 45}, {44, 45}, {45, 45}, {45, 46},  // top right
                            {45, 53}, {45, 54}, {45, 55}, {44, 55}}; // bottom right
    EXPECT_EQ(markPixels({MeasureMark::Kind::Marker, 40, 50, 0}, PixelRect{0, 0, 500, 415}),
              expected);
}

TEST(MeasureMarks, MarkerLeftOfThePictureIsClipped) {
    // With the centre at -3 the right brackets end at column 2, and the centre and the left
    // brackets fall outside the clip.
    const PixelSet expected{{0, 45}, {1, 45}, {2, 45}, {2, 46}, {2, 53}, {2, 54}, {2, 55}, {1, 55}};
    EXPECT_EQ(markPixels({MeasureMark::Kind::Marker, -3, 50, 0}, PixelRect{0, 0, 500, 415}),
              expected);
}

TEST(MeasureMarks, SpanIsOneDashedRedLine) {
    const auto segments = markSegments({MeasureMark::Kind::Span, 100, 50, 40});
    ASSERT_EQ(segments.size(), 1u);
    // The segment keeps the direction from first to second click, here leftwards, and dashes are
    // counted from a segment's start.
    EXPECT_EQ(segments[0], (Segment{100, 50, 40, 50, Rgb{255, 0, 0}, Stroke::Dashed}));
}

} // namespace
} // namespace display
