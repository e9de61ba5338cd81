#include "display/diagram_renderer.h"
#include "display/user_marks.h"

#include "render_fixture.h"
#include "tests/capture/capture_builder.h"
#include "tests/support/stroke_widths.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace display;
using namespace display::testing;

QRgb rgbOf(const Rgb& c) {
    return qRgb(c.r, c.g, c.b);
}

// A capture drawn at 1 us per pixel with marks at columns 100 (on channel 1's rise) and 300.
DiagramScene markedScene() {
    DiagramScene scene = makeScene();
    const capture::Channels channels{
        capture_test::channel(true, false, {capture_test::row(100, 200)}),
        capture_test::channel(true, false, {}, false),
        capture_test::channel(true, false, {}, false)};
    scene.setGeometry(*buildDiagram(channels, 1.0, scene.pictureSize()));
    scene.setUserMarks(placedMarks({{500, "M1", ""}, {1500, "M2", ""}}, {{2000, "R", ""}}, 2));
    return scene;
}

// Pixels of the names' violet, smoothed or not: the background's blue stays below 13 in these
// rows and its red at 10 or 20.
int violetPixels(const QImage& image, int top, int bottom, int left, int right) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const QRgb p = image.pixel(x, y);
            count += qBlue(p) > 60 && qRed(p) > 40 && qGreen(p) < qRed(p) ? 1 : 0;
        }
    }
    return count;
}

TEST(MarkRender, LinesCrossThePictureUnderTheTracesWithTheirNamesAtTheTop) {
    const DiagramScene scene = markedScene();
    const QImage image = DiagramRenderer::renderRect(scene, PixelRect{0, 0, 500, kHeight})
                             .convertToFormat(QImage::Format_RGB32);
    const QRgb violet = rgbOf(kUserMarkColor);
    // Channel 3's band, where no trace runs: the line is there, one pixel wide.
    EXPECT_EQ(image.pixel(300, 320), violet);
    EXPECT_NE(image.pixel(299, 320), violet);
    EXPECT_NE(image.pixel(301, 320), violet);
    // The reference's mark, dim.
    EXPECT_EQ(image.pixel(400, 320), rgbOf(kReferenceMarkColor));
    // Channel 1's rise at column 100 is drawn over the mark's line: the trace is not hidden.
    const int traceHigh = kChannelLevels[0].high;
    EXPECT_NE(image.pixel(100, traceHigh + 5), violet);
    // Each name is written right of its line in rows 0..12 and nowhere lower.
    EXPECT_GT(violetPixels(image, 0, 13, 302, 330), 5);
    EXPECT_GT(violetPixels(image, 0, 13, 102, 130), 5);
    EXPECT_EQ(violetPixels(image, 13, 120, 102, 130), 0);
}

TEST(MarkRender, APaintedPartMatchesTheSamePlaceOfTheWholePicture) {
    const DiagramScene scene = markedScene();
    const QImage whole = DiagramRenderer::renderRect(scene, PixelRect{0, 0, 500, kHeight});
    QImage part(120, kHeight, QImage::Format_ARGB32_Premultiplied);
    part.fill(Qt::transparent);
    {
        QPainter painter(&part);
        DiagramRenderer::paint(painter, QPoint(0, 0), scene, PixelRect{250, 0, 120, kHeight});
    }
    EXPECT_TRUE(samePixels(part, whole.copy(250, 0, 120, kHeight)));
}

// On denser screens a mark's line is one stroke of the traces' width, on device pixels, and
// its name is written in the rows above the traces.
TEST(MarkRender, LinesKeepOneWidthAndNamesShowAtEveryScale) {
    const DiagramScene scene = markedScene();
    const QRgb violet = rgbOf(kUserMarkColor);
    for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        QImage image(static_cast<int>(std::ceil(500 * ratio)),
                     static_cast<int>(std::ceil(kHeight * ratio)), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            DiagramRenderer::paint(painter, QPoint(0, 0), scene, PixelRect{0, 0, 500, kHeight});
        }
        // Channel 3's band, where only the lines are.
        const int top = static_cast<int>(300 * ratio);
        const StrokeWidths widths =
            strokeWidths(image, QRect(0, top, image.width(), static_cast<int>(40 * ratio)), violet);
        ASSERT_EQ(widths.vertical.size(), 1U);
        EXPECT_EQ(widths.vertical.begin()->first, static_cast<int>(std::ceil(ratio)));
        // The two lines, every row measured.
        EXPECT_GE(widths.vertical.begin()->second, 2 * static_cast<int>(38 * ratio));
        const int nameRows = static_cast<int>(13 * ratio);
        EXPECT_GT(violetPixels(image, 0, nameRows, static_cast<int>(302 * ratio),
                               static_cast<int>(330 * ratio)),
                  5);
    }
}

} // namespace
