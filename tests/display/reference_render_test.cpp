// The reference drawn with the current capture: under the traces, and ticked on the rulers.
#include "display/diagram_renderer.h"
#include "display/reference_overlay.h"
#include "display/scale_table.h"

#include "render_fixture.h"
#include "tests/capture/capture_builder.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace display {
namespace {

using namespace display::testing;
using capture_test::channel;
using capture_test::row;

const QRgb kAqua = qRgb(0, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);

QRgb toQRgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

DiagramScene comparedScene(const capture::Channels& reference, const capture::Channels& current,
                           compare::AlignmentMode mode, double usPerPixel) {
    DiagramScene scene = makeScene();
    const compare::Comparison comparison =
        compare::compareCaptures(reference, current, {{mode}, 0});
    scene.setGeometry(*buildComparedDiagram(current, comparison, usPerPixel, scene.pictureSize()));
    return scene;
}

// Channel 1's rise 10 us late, at 1 us per pixel, aligned as recorded.
DiagramScene lateRiseScene() {
    capture::Channels reference{};
    reference[0] = channel(true, false, {row(100, 200)});
    capture::Channels current{};
    current[0] = channel(true, false, {row(110, 200)});
    return comparedScene(reference, current, compare::AlignmentMode::None, 1);
}

// Channel 1's rise 10 us late, at 1 us per pixel: the reference's rise shows at column 100 in
// its muted tone beside the trace's at 110; where the two run together the trace covers it; the
// rise is ticked in red over channel 1's ruler, rows 1 to 9, from column 99 to 111.
TEST(ReferenceRender, TheReferenceUnderTheTraceAndTheDifferenceOnTheRuler) {
    const DiagramScene scene = lateRiseScene();
    const QImage whole = renderWholePicture(scene);
    const QRgb muted = toQRgb(kReferenceColors[0]);

    EXPECT_EQ(whole.pixel(100, 60), muted);
    EXPECT_EQ(whole.pixel(110, 60), kAqua);
    EXPECT_EQ(whole.pixel(105, 25), muted); // high in the reference, still low in the trace
    EXPECT_EQ(whole.pixel(105, 116), kAqua);
    EXPECT_EQ(whole.pixel(150, 25), kAqua);  // high in both: the trace lies over the reference
    EXPECT_EQ(whole.pixel(400, 116), muted); // the reference's last level to the right edge
    for (int y = 1; y <= 9; ++y) {
        for (int x = 99; x <= 111; ++x) {
            EXPECT_EQ(whole.pixel(x, y), kRed) << x << "," << y;
        }
        EXPECT_EQ(whole.pixel(98, y), expectedBackground(98, y)) << y;
        EXPECT_EQ(whole.pixel(112, y), expectedBackground(112, y)) << y;
    }
    // Nothing is ticked on the other rulers, nor outside the rulers' rows.
    for (int y : {0, 10, 129, 137, 254, 262}) {
        EXPECT_EQ(whole.pixel(105, y), expectedBackground(105, y)) << y;
    }

    // Any rectangle, rendered alone or painted through a QPainter, shows the same pixels.
    const PixelRect rect{95, 0, 30, 130};
    const QImage part = whole.copy(95, 0, 30, 130);
    EXPECT_TRUE(samePixels(DiagramRenderer::renderRect(scene, rect), part));
    QImage canvas(40, 140, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        DiagramRenderer::paint(painter, QPoint(5, 7), scene, rect);
    }
    EXPECT_TRUE(samePixels(canvas.copy(5, 7, 30, 130), part));
}

// On a screen of twice the density every logical pixel is a square of four device pixels: the
// reference, its tick and the trace over it are the picture above, doubled.
TEST(ReferenceRender, AtRatioTwoThePictureIsTheSameDoubled) {
    const DiagramScene scene = lateRiseScene();
    const QImage whole = renderWholePicture(scene);
    QImage device(whole.width() * 2, whole.height() * 2, QImage::Format_RGB32);
    device.setDevicePixelRatio(2);
    device.fill(Qt::white);
    {
        QPainter painter(&device);
        DiagramRenderer::paint(painter, QPoint(0, 0), scene,
                               PixelRect{0, 0, scene.width(), scene.height()});
    }
    device.setDevicePixelRatio(1);
    EXPECT_TRUE(samePixels(device, whole.scaled(whole.size() * 2)));
    EXPECT_EQ(device.pixel(2 * 105, 2 * 5 + 1), kRed);
}

// The demo capture is a second long; at the coarsest scale ("5 S", 50000 us per pixel) it all
// lies in the first columns. One edge 1 us late is still ticked, three columns wide, on its
// channel's ruler: channel 3's first burst at 100 ms, column 2.
TEST(ReferenceRender, ATickShowsAtTheCoarsestScale) {
    const capture::Channels reference = capture_test::demoLike();
    capture::Channels current = reference;
    current[2].edges[0] = row(100601, 100000);
    const double coarsest = scaleAt(kScaleCount - 1)->usPerPixel;
    ASSERT_EQ(coarsest, 50000);
    const QImage whole = renderWholePicture(
        comparedScene(reference, current, compare::AlignmentMode::FirstEdge, coarsest));
    const RulerRows& ruler = kChannelRulers[2];
    for (int y = ruler.first; y <= ruler.last; ++y) {
        for (int x = 1; x <= 3; ++x) {
            EXPECT_EQ(whole.pixel(x, y), kRed) << x << "," << y;
        }
        EXPECT_EQ(whole.pixel(4, y), expectedBackground(4, y)) << y;
    }
    for (const int c : {0, 1}) {
        const RulerRows& other = kChannelRulers[static_cast<std::size_t>(c)];
        for (int x = 0; x < 30; ++x) {
            EXPECT_NE(whole.pixel(x, other.first + 4), kRed) << c << ": " << x;
        }
    }
}

} // namespace
} // namespace display
