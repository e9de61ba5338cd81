// The picture painted on screens of more device pixels than logical ones (devicePixelRatio
// above 1): lines keep one width, repaints of any part agree, bitmaps are taken pixel by pixel.
#include "display/device_pixels.h"
#include "display/diagram_renderer.h"

#include "channel_builder.h"
#include "render_fixture.h"
#include "tests/support/stroke_widths.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace display {
namespace {

using namespace display::testing;

const QRgb kAqua = qRgb(0, 255, 255);
const QRgb kLime = qRgb(0, 255, 0);
const QRgb kNavy = qRgb(0, 0, 128);
const QRgb kWhite = qRgb(255, 255, 255);

// A black grid like the program's own: one-pixel white lines down every tenth column (odd ones)
// and blue ones across at an odd and an even row.
QImage gridBitmap(int width) {
    QImage image(width, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int x = 9; x < width; x += 10) {
        for (int y = 40; y < 100; ++y) {
            image.setPixel(x, y, kWhite);
        }
    }
    for (const int y : {15, 126}) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(0, 0, 255));
        }
    }
    return image;
}

// Channel 1 draws pulses falling first, channel 2 rising first, channel 3 one rising edge and
// its closing line across to the far end; with marks, a few measuring marks lie over them; with
// grid, on black bitmaps with thin lines instead of the fixture's patterns.
DiagramScene pulsesScene(bool marks = false, bool grid = false) {
    capture::Channels channels{};
    channels[0] = channel(false, true);
    channels[1] = channel(true, false);
    for (int i = 0; i < 20; ++i) {
        channels[0].edges[static_cast<std::size_t>(i)] = rowAtX1us(30 * i + 10, 30 * i + 21);
        channels[1].edges[static_cast<std::size_t>(i)] = rowAtX1us(40 * i + 33, 40 * i + 17);
    }
    channels[2] = channel(true, false);
    channels[2].edges[0] = rowAtX1us(150, 60);
    DiagramScene scene = makeScene();
    if (grid) {
        scene.setBackground(gridBitmap(kBgWidth));
        scene.setTile(gridBitmap(kTileWidth));
    }
    scene.setGeometry(*buildDiagram(channels, 1, scene.pictureSize()));
    if (marks) {
        scene.addMarks(
            {{MeasureMark::Kind::Marker, 333, 150, 0}, {MeasureMark::Kind::Span, 40, 200, 700}});
    }
    return scene;
}

int deviceLength(std::int64_t logical, double ratio) {
    return static_cast<int>(std::ceil(static_cast<double>(logical) * ratio - 1e-9));
}

// The picture's source rectangle painted at target on a white image of the ratio, big enough
// for all of it.
QImage paintAt(const DiagramScene& scene, double ratio, QPoint target, const PixelRect& source) {
    QImage image(deviceLength(target.x() + source.width, ratio) + 4,
                 deviceLength(target.y() + source.height, ratio) + 4, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kWhite);
    QPainter painter(&image);
    DiagramRenderer::paint(painter, target, scene, source);
    return image;
}

PixelRect whole(const DiagramScene& scene) {
    return PixelRect{0, 0, scene.width(), scene.height()};
}

const double kRatios[] = {1, 1.25, 1.5, 1.75, 2};

TEST(ScaledRender, TracesKeepOneWidthAlongTheirWholeLength) {
    const DiagramScene scene = pulsesScene();
    for (const double ratio : kRatios) {
        for (const QPoint target : {QPoint(0, 0), QPoint(3, 5)}) {
            SCOPED_TRACE(::testing::Message() << "ratio " << ratio << " at " << target.x());
            const QImage image = paintAt(scene, ratio, target, whole(scene));
            const int width = static_cast<int>(std::ceil(ratio));
            // Left of channel 2's last edge, where its closing line, of another colour, starts
            // on the edge and covers part of its width.
            const QRect measured(0, 0, deviceLength(target.x() + 785, ratio), image.height());
            for (const QRgb colour : {kAqua, kLime}) {
                const StrokeWidths widths = strokeWidths(image, measured, colour);
                EXPECT_EQ(widths.horizontal.size(), 1u);
                EXPECT_EQ(widths.vertical.size(), 1u);
                ASSERT_FALSE(widths.horizontal.empty());
                ASSERT_FALSE(widths.vertical.empty());
                EXPECT_EQ(widths.horizontal.begin()->first, width);
                EXPECT_EQ(widths.vertical.begin()->first, width);
                // Every column of the flat stretches and every row of the edges was measured.
                EXPECT_GT(widths.horizontal.begin()->second, 400 * ratio);
                EXPECT_GT(widths.vertical.begin()->second, 1000 * ratio);
            }
        }
    }
}

// The closing line climbs 91 rows over 350 columns; drawn on device pixels its squares touch,
// so every device column it crosses holds some of it.
TEST(ScaledRender, SlopedLinesHaveNoGaps) {
    const DiagramScene scene = pulsesScene();
    const QRgb olive = qRgb(128, 128, 0); // channel 3's closing colour
    for (const double ratio : kRatios) {
        SCOPED_TRACE(ratio);
        const QImage image = paintAt(scene, ratio, QPoint(0, 0), whole(scene));
        const int first = deviceLength(152, ratio);
        const int last = deviceLength(scene.width() - 2, ratio);
        for (int x = first; x < last; ++x) {
            bool found = false;
            for (int y = deviceLength(270, ratio); y < deviceLength(370, ratio) && !found; ++y) {
                found = image.pixel(x, y) == olive;
            }
            ASSERT_TRUE(found) << "no closing line in device column " << x;
        }
    }
}

// A widget repaints any part of itself; the parts, each painted on its own at its place, make
// the same picture as one paint of the whole, even where a line of one part reaches into the
// next or a cut runs along a trace.
TEST(ScaledRender, PaintingInPartsMatchesOnePaint) {
    for (const bool grid : {false, true}) {
        const DiagramScene scene = pulsesScene(true, grid);
        const std::vector<std::int64_t> columns{0,   1,   9,   10,  11,  99,           100,
                                                101, 250, 333, 334, 517, scene.width()};
        const std::vector<std::int64_t> rows{0,   15,  16,  24,  25,  26,  115,
                                             116, 117, 150, 151, 200, 201, 415};
        for (const double ratio : {1.25, 1.5, 1.75, 2.0}) {
            SCOPED_TRACE(::testing::Message() << ratio << (grid ? " on the grid" : ""));
            const QImage one = paintAt(scene, ratio, QPoint(0, 0), whole(scene));
            QImage parts = one;
            parts.fill(kWhite);
            {
                QPainter painter(&parts);
                for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
                    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
                        const PixelRect part{columns[c], rows[r], columns[c + 1] - columns[c],
                                             rows[r + 1] - rows[r]};
                        DiagramRenderer::paint(
                            painter, QPoint(static_cast<int>(part.x), static_cast<int>(part.y)),
                            scene, part);
                    }
                }
            }
            ASSERT_EQ(parts.size(), one.size());
            for (int y = 0; y < one.height(); ++y) {
                for (int x = 0; x < one.width(); ++x) {
                    ASSERT_EQ(parts.pixel(x, y), one.pixel(x, y)) << x << "," << y;
                }
            }
        }
    }
}

// At 1.5 each device pixel shows the background's pixel under it: logical pixel q covers device
// pixels from ceil(1.5 q), so device pixel v shows floor(v / 1.5), never a blend of two.
TEST(ScaledRender, BackgroundShowsTheBitmapPixelUnderEachDevicePixel) {
    DiagramScene scene = makeScene();
    DiagramGeometry widened = blankDiagram(scene.pictureSize());
    widened.width = 800;
    scene.setGeometry(widened);
    const QImage image = paintAt(scene, 1.5, QPoint(0, 0), whole(scene));
    for (int y = 0; y < 1200 / 2 + 22; ++y) {
        for (int x = 0; x < 1200; ++x) {
            ASSERT_EQ(image.pixel(x, y), expectedBackground(2 * x / 3, 2 * y / 3)) << x << "," << y;
        }
    }
    EXPECT_EQ(image.pixel(1200, 0), kWhite); // the picture ends at device column 1200
}

// The background's lines are drawn as the traces are, as wide wherever they lie: a black device
// pixel shows the line of the bitmap pixel before it when that pixel's square reaches it.
TEST(ScaledRender, BackgroundLinesAreAsWideAsTraces) {
    DiagramScene scene;
    scene.setBackground(gridBitmap(kBgWidth));
    scene.setTile(gridBitmap(kTileWidth));
    DiagramGeometry widened = blankDiagram(scene.pictureSize());
    widened.width = 730;
    scene.setGeometry(widened);
    for (const double ratio : kRatios) {
        SCOPED_TRACE(ratio);
        const QImage image = paintAt(scene, ratio, QPoint(0, 0), whole(scene));
        const int width = static_cast<int>(std::ceil(ratio));
        const StrokeWidths ticks = strokeWidths(image, image.rect(), kWhite, 3);
        ASSERT_EQ(ticks.vertical.size(), 1u);
        EXPECT_EQ(ticks.vertical.begin()->first, width);
        // Every row of the 72 lines, and the row their last pixel reaches past them.
        EXPECT_GE(ticks.vertical.begin()->second, 72 * deviceLength(60, ratio));
        EXPECT_LE(ticks.vertical.begin()->second, 72 * (deviceLength(60, ratio) + 1));
        const StrokeWidths borders = strokeWidths(image, image.rect(), qRgb(0, 0, 255), 3);
        ASSERT_EQ(borders.horizontal.size(), 1u);
        EXPECT_EQ(borders.horizontal.begin()->first, width);
    }
}

QImage sharpBitmap(int width, int red) {
    QImage image(2 * width, 2 * kHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(red, x % 250, y % 250));
        }
    }
    image.setDevicePixelRatio(2);
    return image;
}

// 2x bitmaps (devicePixelRatio 2) stand for the picture of half their size: at ratio 2 they are
// copied pixel for pixel, and a render at ratio 1 takes the top-left pixel of each square.
TEST(ScaledRender, SharpBitmapsAreCopiedPixelForPixel) {
    DiagramScene scene;
    scene.setBackground(sharpBitmap(kBgWidth, 30));
    scene.setTile(sharpBitmap(kTileWidth, 40));
    EXPECT_EQ(scene.pictureSize().backgroundWidth, kBgWidth);
    EXPECT_EQ(scene.pictureSize().backgroundHeight, kHeight);
    EXPECT_EQ(scene.pictureSize().tileWidth, kTileWidth);
    DiagramGeometry widened = blankDiagram(scene.pictureSize());
    widened.width = 750;
    scene.setGeometry(widened);

    const QImage two = paintAt(scene, 2, QPoint(0, 0), whole(scene));
    for (int y = 0; y < 2 * kHeight; y += 7) {
        for (int x = 0; x < 1500; ++x) {
            const QRgb expected =
                x < 1000 ? qRgb(30, x % 250, y % 250) : qRgb(40, (x - 1000) % 200 % 250, y % 250);
            ASSERT_EQ(two.pixel(x, y), expected) << x << "," << y;
        }
    }
    const QImage one = renderWholePicture(scene);
    ASSERT_EQ(one.size(), QSize(750, kHeight));
    EXPECT_EQ(one.pixel(3, 5), qRgb(30, 6, 10));
    EXPECT_EQ(one.pixel(499, 414), qRgb(30, 998 % 250, 828 % 250));
    EXPECT_EQ(one.pixel(520, 7), qRgb(40, 40, 14));
}

// A painter that is moved by a fraction of a device pixel draws on the device pixel nearest to
// its origin, whole pixels, no blend.
TEST(DevicePixelPainter, DrawsWholePixelsFromTheNearestOne) {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(kAqua);
    picture.setPixel(1, 1, kNavy);
    QImage image(12, 12, QImage::Format_RGB32);
    image.setDevicePixelRatio(1.5);
    image.fill(kWhite);
    {
        QPainter painter(&image);
        painter.translate(3, 3); // device 4.5
        const DevicePixelPainter onPixels(painter);
        EXPECT_EQ(onPixels.grid().ratio(), 1.5);
        painter.drawImage(0, 0, onDevicePixels(picture, onPixels.grid()));
    }
    // The 2 x 2 picture at 1.5 is 3 x 3 device pixels: pixel 0 on two, pixel 1 on one.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 5 && x < 8 && y >= 5 && y < 8;
            const QRgb expected = !inside ? kWhite : (x >= 7 && y >= 7) ? kNavy : kAqua;
            EXPECT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
    }
}

} // namespace
} // namespace display
