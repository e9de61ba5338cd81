// A verdict's place marked on the picture on screens of more device pixels than logical ones:
// one solid block of its own colour at any ratio, as wide and tall as its logical span.
#include "display/diagram_renderer.h"
#include "display/place_marks.h"

#include "render_fixture.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace display {
namespace {

using namespace display::testing;

TEST(PlaceMarksRender, OneSolidBlockAtEveryRatio) {
    DiagramScene scene = makeScene();
    DiagramGeometry geometry = blankDiagram(scene.pictureSize());
    // 1 µs per pixel: ticks 100 to 300 are columns 20 to 60, and a column more each side.
    addPlaceMarks(geometry, {{1, 100, 300, "regla"}}, 1.0);
    scene.setGeometry(geometry);
    const Rgb c = kViolationColor;
    const QRgb mark = qRgb(c.r, c.g, c.b);
    const MarkRows rows = placeMarkRows(1);
    for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        QImage image(static_cast<int>(std::ceil(scene.width() * ratio)),
                     static_cast<int>(std::ceil(scene.height() * ratio)), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        DiagramRenderer::paint(painter, QPoint(0, 0), scene,
                               PixelRect{0, 0, scene.width(), scene.height()});
        painter.end();
        QRect box;
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == mark) {
                    box |= QRect(x, y, 1, 1);
                    ++count;
                }
            }
        }
        ASSERT_FALSE(box.isEmpty());
        EXPECT_EQ(count, box.width() * box.height()) << "a gap in the block";
        EXPECT_NEAR(box.left(), 19 * ratio, 1.0);
        EXPECT_NEAR(box.width(), 43 * ratio, 2.0);
        EXPECT_NEAR(box.top(), rows.first * ratio, 1.0);
        EXPECT_NEAR(box.height(), (rows.last - rows.first + 1) * ratio, 2.0);
    }
}

} // namespace
} // namespace display
