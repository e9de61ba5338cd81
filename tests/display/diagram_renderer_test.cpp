/*
 * Compares rendered pixels with images built by hand or with another render of the same scene.
 * Channels go through buildDiagram into a DiagramScene, which holds background, tile, geometry and
 * marks; the scene is then drawn whole, as one rectangle, or by a painter onto a canvas, and the
 * three ways have to agree. Setting a geometry wipes the marks, so tests add marks after it.
 * Loading a background discards both geometry and marks.
 */
#include "display/diagram_renderer.h"

#include "channel_builder.h"
#include "render_fixture.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cstdint>

namespace display {
namespace {

using namespace display::testing;

const QRgb kAqua = qRgb(0, 255, 255);
const QRgb kNavy = qRgb(0, 0, 128);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kRedPixel = qRgb(255, 0, 0);

// Fills a block of pixels with both ends included, unlike a drawn segment, which leaves out its
// last point. A segment from x 0 to 100 is therefore written as the run 0 to 99. The block has to
// lie inside the image.
void setRun(QImage& image, int x0, int x1, int y0, int y1, QRgb color) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            image.setPixel(x, y, color);
        }
    }
}

// Builds the diagram for the scene's own picture size, so that background, tile and segments fit
// together. The result is dereferenced unchecked: usPerPixel must be a scale buildDiagram accepts,
// which excludes 0.
DiagramScene sceneFor(const capture::Channels& channels, double usPerPixel) {
    DiagramScene scene = makeScene();
    scene.setGeometry(*buildDiagram(channels, usPerPixel, scene.pictureSize()));
    return scene;
}

const PixelRect kFirst{0, 0, kBgWidth, kHeight};

TEST(DiagramRenderer, BackgroundThenRepeatedTile) {
    DiagramScene scene = makeScene();
    DiagramGeometry widened = blankDiagram(scene.pictureSize());
    widened.width = 800;
    scene.setGeometry(widened);
    // Covers three zones at once: columns 430 to 499 are background, 500 to 799 three tiles, and
    // 800 to 829 lie outside the picture.
    const PixelRect rect{430, 0, 400, kHeight};
    EXPECT_TRUE(samePixels(DiagramRenderer::renderRect(scene, rect), expectedImage(rect, 800)));
}

TEST(DiagramRenderer, ShortTileIsStretchedToThePictureHeight) {
    DiagramScene scene = makeScene();
    scene.setTile(makeTile(83)); // a fifth of 415
    DiagramGeometry widened = blankDiagram(scene.pictureSize());
    widened.width = 600;
    scene.setGeometry(widened);
    const QImage image = DiagramRenderer::renderRect(scene, PixelRect{500, 0, 100, kHeight});
    // One tile row fills five picture rows: rows 0 and 4 show tile row 0, row 5 shows row 1, 207
    // shows 41 and 414 shows 82, the last. Rows 4 and 5 pin down the border between two tile rows.
    for (int y : {0, 4, 5, 207, 414}) {
        EXPECT_EQ(image.pixel(37, y), tilePixel(37, y / 5)) << y;
    }
}

// Where the picture reaches past its background and there is no tile to widen it with, the
// opaque renders and the painted area are black and a rectangle is transparent, as outside it.
TEST(DiagramRenderer, PictureWithoutTileIsBlankBeyondTheBackground) {
    DiagramScene scene;
    scene.setBackground(makeBackground());
    DiagramGeometry widened = blankDiagram(scene.pictureSize());
    widened.width = 700;
    scene.setGeometry(widened);
    const QImage whole = renderWholePicture(scene);
    ASSERT_EQ(whole.width(), 700);
    QImage canvas(700, kHeight, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner scope destroys the painter, which ends the painting before the canvas is read.
        QPainter painter(&canvas);
        DiagramRenderer::paint(painter, QPoint(0, 0), scene, PixelRect{0, 0, 700, kHeight});
    }
    const QImage rect = DiagramRenderer::renderRect(scene, PixelRect{450, 0, 250, kHeight});
    for (int y : {0, 200, 414}) {
        EXPECT_EQ(whole.pixel(499, y), backgroundPixel(499, y));
        EXPECT_EQ(canvas.pixel(499, y), backgroundPixel(499, y));
        EXPECT_EQ(rect.pixel(49, y), backgroundPixel(499, y));
        for (int x : {500, 699}) {
            EXPECT_EQ(whole.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
            EXPECT_EQ(canvas.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
            // The rectangle starts at picture column 450, so columns 500 and 699 are its columns
            // 50 and 249.
            EXPECT_EQ(rect.pixel(x - 450, y), qRgba(0, 0, 0, 0)) << x << "," << y;
        }
    }
}

TEST(DiagramRenderer, RisingEdgeExample) {
    capture::Channels channels{};
    channels[0] = channel(true, false);
    channels[0].edges[0] = rowAtX1us(200, 100);
    const QImage actual = renderWholePicture(sceneFor(channels, 1));

    QImage expected = expectedImage(kFirst, kBgWidth);
    // A segment is drawn without its end point, which the next one supplies. The vertical line
    // from (100, 116) up to (100, 25) thus covers rows 116 to 26, and row 25 belongs to the high
    // level that follows. This decides the colour where the closing line takes over from the
    // trace.
    setRun(expected, 0, 99, 116, 116, kAqua);
    setRun(expected, 100, 100, 26, 116, kAqua);
    setRun(expected, 100, 199, 25, 25, kAqua);
    setRun(expected, 200, 200, 25, 115, kAqua);
    // The whole slope is taken from segmentPixels; the pixels worked out by hand further down keep
    // the test from resting on that function alone.
    for (const Pixel& p : segmentPixels(Segment{200, 116, 500, 25, Rgb{}, Stroke::Solid}, kFirst)) {
        expected.setPixel(static_cast<int>(p.x), static_cast<int>(p.y), kNavy);
    }
    EXPECT_TRUE(samePixels(actual, expected));
    // The closing line by hand: it starts on the last fall, crosses half way at x 350
    // (45.5 rows up rounds to 46) and reaches the high level in the last column.
    EXPECT_EQ(actual.pixel(200, 116), kNavy);
    EXPECT_EQ(actual.pixel(350, 70), kNavy);
    EXPECT_EQ(actual.pixel(499, 25), kNavy);
}

TEST(DiagramRenderer, FallingEdgeExample) {
    capture::Channels channels{};
    channels[0] = channel(false, true);
    channels[0].edges[0] = rowAtX1us(100, 200);
    QImage expected = expectedImage(kFirst, kBgWidth);
    setRun(expected, 0, 99, 25, 25, kAqua);
    setRun(expected, 100, 100, 25, 115, kAqua);
    setRun(expected, 100, 199, 116, 116, kAqua);
    // Upwards the run is 26 to 116, while the fall at x 100 is 25 to 115: the direction of drawing
    // decides which end is left out. The corner (200, 25) goes to the navy closing line.
    setRun(expected, 200, 200, 26, 116, kAqua);
    setRun(expected, 200, 499, 25, 25, kNavy);
    EXPECT_TRUE(samePixels(renderWholePicture(sceneFor(channels, 1)), expected));
}

TEST(DiagramRenderer, SkippedRowsAndBothModes) {
    capture::Channels channels{};
    channels[0] = channel(false, true);
    channels[0].edges[0] = rowAtX1us(100, 200);
    channels[0].edges[4] = rowAtX1us(300, 400); // rows 1 to 3 empty
    channels[2] = channel(true, true);
    channels[2].edges[7] = rowAtX1us(50, 120);
    const QImage image = renderWholePicture(sceneFor(channels, 1));
    // Channel 1 goes on from the carried x 200 at the high level.
    for (int x = 200; x < 300; ++x) {
        // Stops at the first wrong pixel rather than reporting a whole row of them.
        ASSERT_EQ(image.pixel(x, 25), kAqua) << x;
    }
    EXPECT_EQ(image.pixel(300, 116), kAqua);
    EXPECT_EQ(image.pixel(400, 25), kNavy);
    // Channel 3 draws both sequences: high to 50, low to 120, and back from 120 to 50 high;
    // the rising sequence ends low at 50, where its closing line starts.
    for (int x = 0; x < 50; ++x) {
        ASSERT_EQ(image.pixel(x, 276), kYellow) << x;
    }
    // The way back runs from 120 leftwards and leaves out its end at 50, so this loop starts at
    // 51; column 50 belongs to the vertical lines.
    for (int x = 51; x <= 120; ++x) {
        ASSERT_EQ(image.pixel(x, 276), kYellow) << x;
    }
    // The olive closing line leaves (50, 365) nearly flat: its first three pixels cover the
    // low level.
    for (int x = 53; x <= 120; ++x) {
        ASSERT_EQ(image.pixel(x, 365), kYellow) << x;
    }
    for (int x = 50; x <= 52; ++x) {
        EXPECT_EQ(image.pixel(x, 365), qRgb(128, 128, 0)) << x;
    }
    // The closing line climbs 89 rows over 450 columns. Two columns on it has risen 0.40 rows,
    // which rounds to 0; three columns on 0.59, which rounds to 1, so row 364 begins here.
    EXPECT_EQ(image.pixel(53, 364), qRgb(128, 128, 0));
    EXPECT_EQ(image.pixel(50, 300), kYellow);
    EXPECT_EQ(image.pixel(120, 300), kYellow);
}

TEST(DiagramRenderer, EdgeAt26214At50uS) {
    capture::Channels channels{};
    channels[0] = channel(false, true);
    channels[0].edges[0] = rowFromTicks(65536, 65536);
    const DiagramScene scene = sceneFor(channels, 0.5);
    ASSERT_EQ(scene.width(), 26300);
    // Reaches 50 columns past the picture's right end at 26300, so the outside is compared as
    // well. Column 64 of the rectangle is x 26214.
    const PixelRect rect{26150, 0, 200, kHeight};
    QImage expected = expectedImage(rect, scene.width());
    setRun(expected, 0, 63, 25, 25, kAqua);   // x 26150 .. 26213
    // Fall and rise share one column because both edges have the same tick. Together they cover
    // rows 25 to 116, but the closing line starts on row 25 and is drawn later, so that pixel is
    // navy.
    setRun(expected, 64, 64, 26, 116, kAqua); // down and back up at 26214
    setRun(expected, 64, 149, 25, 25, kNavy); // closing 26214 .. 26299
    EXPECT_TRUE(samePixels(DiagramRenderer::renderRect(scene, rect), expected));
}

TEST(DiagramRenderer, InactiveChannelsDrawNothing) {
    capture::Channels channels{};
    for (auto& c : channels) {
        c = channel(true, true);
        c.active = false;
        c.edges[0] = rowAtX1us(100, 900);
    }
    EXPECT_TRUE(
        samePixels(renderWholePicture(sceneFor(channels, 1)), expectedImage(kFirst, kBgWidth)));
}

TEST(DiagramRenderer, ClosingAfterReloadStartsAtTheOrigin) {
    capture::Channels channels{};
    channels[0] = channel(true, false);
    const QImage image = renderWholePicture(sceneFor(channels, 1));
    int navy = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kBgWidth; ++x) {
            navy += image.pixel(x, y) == kNavy ? 1 : 0;
        }
    }
    // The line from (0, 0) to (500, 25) is flatter than 45 degrees and so has one pixel in each of
    // 500 columns. The count holds as long as the background has no navy pixel of its own.
    EXPECT_EQ(navy, 500);
    EXPECT_EQ(image.pixel(0, 0), kNavy);
    EXPECT_EQ(image.pixel(9, 0), kNavy);
    // It falls one row in 20 columns: at x 9 that is 0.45, still row 0, and at x 10 exactly 0.5,
    // which rounds to row 1.
    EXPECT_EQ(image.pixel(10, 1), kNavy);
    EXPECT_EQ(image.pixel(499, 25), kNavy);
}

TEST(DiagramRenderer, MarksOverTheTraces) {
    capture::Channels channels{};
    channels[0] = channel(false, true);
    channels[0].edges[0] = rowAtX1us(100, 200);
    DiagramScene scene = sceneFor(channels, 1);
    const QImage plain = renderWholePicture(scene);
    // Marks go in after sceneFor, as setting the geometry would wipe them. The last number is the
    // end x of a span; the markers here pass 0.
    scene.addMarks({{MeasureMark::Kind::Marker, 40, 25, 0},
                    {MeasureMark::Kind::Marker, 140, 25, 0},
                    {MeasureMark::Kind::Span, 40, 25, 140}});
    const QImage marked = renderWholePicture(scene);

    QImage expected = plain;
    // Offsets from the marker's centre as {dx, dy}. The corners are not mirror images: the top
    // right one has three pixels across and two down, the other three have three down and two
    // across.
    const int bracket[][2] = {{-5, -3}, {-5, -4}, {-5, -5}, {-4, -5}, {-5, 3}, {-5, 4},
                              {-5, 5},  {-4, 5},  {3, -5},  {4, -5},  {5, -5}, {5, -4},
                              {5, 3},   {5, 4},   {5, 5},   {4, 5}};
    for (int cx : {40, 140}) {
        expected.setPixel(cx, 25, kRedPixel);
        for (const auto& d : bracket) {
            expected.setPixel(cx + d[0], 25 + d[1], kRedPixel);
        }
    }
    for (int x = 40; x < 140; ++x) {
        // The dash pattern has a period of 24 pixels, 18 drawn and 6 left out, counted from the
        // start of the span. At x 60 the phase is 20, which falls in a gap.
        if ((x - 40) % 24 < 18) {
            expected.setPixel(x, 25, kRedPixel);
        }
    }
    EXPECT_TRUE(samePixels(marked, expected));
    EXPECT_EQ(marked.pixel(60, 25), kAqua); // a gap of the dashes shows the trace

    // A redraw wipes the marks.
    scene.setGeometry(*buildDiagram(channels, 1, scene.pictureSize()));
    EXPECT_TRUE(scene.marks().empty());
    EXPECT_TRUE(samePixels(renderWholePicture(scene), plain));
}

TEST(DiagramRenderer, AnyRectangleMatchesTheWholePicture) {
    capture::Channels channels{};
    channels[0] = channel(true, false);
    channels[0].edges[0] = rowAtX1us(630, 120);
    channels[1] = channel(false, true);
    channels[1].edges[2] = rowAtX1us(333, 777);
    DiagramScene scene = sceneFor(channels, 1);
    // This span runs leftwards from 610 to 2. Its dashes must be counted from the span's start and
    // not from the edge of the rectangle, or a partial render would show them shifted.
    scene.addMarks(
        {{MeasureMark::Kind::Marker, 610, 200, 0}, {MeasureMark::Kind::Span, 610, 200, 2}});
    const QImage whole = renderWholePicture(scene);
    ASSERT_EQ(whole.width(), 800);
    // The rectangles are chosen for their borders: an inner part, the last background column next
    // to the first tile column, a box just around the marker, and a full-width strip over a high
    // level.
    for (const PixelRect& r : {PixelRect{37, 11, 213, 300}, PixelRect{499, 0, 2, kHeight},
                               PixelRect{601, 190, 17, 17}, PixelRect{0, 20, 800, 10}}) {
        EXPECT_TRUE(samePixels(DiagramRenderer::renderRect(scene, r),
                               whole.copy(static_cast<int>(r.x), static_cast<int>(r.y),
                                          static_cast<int>(r.width), static_cast<int>(r.height))))
            << r.x << "," << r.y;
    }
}

// Two pictures with the same layout near their right ends, one two and a half billion pixels
// wide and one 1300 wide, shifted by a whole number of tiles: the far-right rectangle of the
// wide one holds exactly the pixels of the same place in a whole render of the small one.
TEST(DiagramRenderer, FarRightOfAHugePictureMatchesASmallOne) {
    const auto build = [](std::int64_t base) {
        // At "50 uS" x = 2 * ticks / 5, so ticks = 5 * x / 2 for even x.
        const auto at = [](std::int64_t x) { return 5 * x / 2; };
        capture::Channels channels{};
        channels[0] = channel(true, false);
        // The line leading to the first edge starts at x 0, so in the wide picture it is 2.6
        // billion pixels long. It is level, so it looks the same near the right end of both
        // pictures.
        channels[0].edges[0] = rowFromTicks(at(base + 100), at(base));
        channels[1] = channel(false, true);
        channels[1].edges[0] = rowFromTicks(at(base + 150), at(base + 250));
        channels[2] = channel(true, false);
        channels[2].edges[0] = rowFromTicks(at(base + 200), at(base + 120));
        return sceneFor(channels, 0.5);
    };
    // Both bases are multiples of the 100-pixel tile, so the last edge at base + 250 widens either
    // picture to base + 300 and the tiles line up after the shift.
    const std::int64_t wideBase = 2'600'000'000;
    const std::int64_t smallBase = 1000;
    const DiagramScene wide = build(wideBase);
    const DiagramScene small = build(smallBase);
    ASSERT_EQ(wide.width(), wideBase + 300);
    ASSERT_EQ(small.width(), smallBase + 300);
    const std::int64_t shift = wideBase - smallBase; // a whole number of tiles

    const QImage whole = renderWholePicture(small);
    // Takes the last 700 columns. In the small picture they start at column 600, already past the
    // 500-wide background, so both sides show tiles and traces.
    const PixelRect far{wideBase - 400, 0, 700, kHeight};
    EXPECT_TRUE(samePixels(DiagramRenderer::renderRect(wide, far),
                           whole.copy(static_cast<int>(far.x - shift), 0, 700, kHeight)));
}

TEST(DiagramRenderer, PaintsAtAnOffsetAndLeavesTheRestAlone) {
    capture::Channels channels{};
    channels[0] = channel(false, true);
    channels[0].edges[0] = rowAtX1us(100, 200);
    const DiagramScene scene = sceneFor(channels, 1);
    QImage canvas(300, 300, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        // Asks for columns 450 .. 649: only 450 .. 499 exist.
        DiagramRenderer::paint(painter, QPoint(10, 20), scene, PixelRect{450, 0, 200, 250});
    }
    const QImage part = DiagramRenderer::renderRect(scene, PixelRect{450, 0, 50, 250});
    // Picture column 450 lands on canvas column 10, so the 50 existing columns fill 10 to 59.
    // Column 60 stays white: what is asked for beyond the picture is left untouched, not painted
    // black.
    EXPECT_TRUE(samePixels(canvas.copy(10, 20, 50, 250), part));
    EXPECT_EQ(canvas.pixel(60, 20), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(9, 20), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(10, 19), qRgb(255, 255, 255));
}

// A painted area is drawn in bands of rows; traces and marks that cross from one band into the
// next come out as in a single render, whatever the area's width and so its bands' height.
TEST(DiagramRenderer, PaintingInBandsMatchesOneRender) {
    capture::Channels channels{};
    channels[0] = channel(true, false);
    channels[1] = channel(false, true);
    channels[2] = channel(true, true);
    for (std::size_t c = 0; c < channels.size(); ++c) {
        for (int i = 0; i < 40; ++i) {
            // The rows of a channel are 50 pixels apart and the channels are shifted by 7, so
            // their edges do not share columns. The last rise is at 1950 + 14 + 41 = 2005, which
            // widens the picture to 2100.
            const int start = 50 * i + 7 * static_cast<int>(c);
            channels[c].edges[static_cast<std::size_t>(i)] = rowAtX1us(start + 20, start + 41);
        }
    }
    DiagramScene scene = sceneFor(channels, 1);
    ASSERT_EQ(scene.width(), 2100);
    // A marker reaches five rows up and down from its centre, so these lie across rows 32 and 64,
    // and the dashed span runs along row 32 itself.
    scene.addMarks({{MeasureMark::Kind::Marker, 400, 31, 0},
                    {MeasureMark::Kind::Marker, 800, 32, 0},
                    {MeasureMark::Kind::Marker, 1200, 63, 0},
                    {MeasureMark::Kind::Span, 100, 32, 1500}});
    const QImage whole = renderWholePicture(scene);
    // Some areas start right on a falling edge (x 420) or on the dashed line (y 32), where a
    // segment only just reaches in.
    for (const PixelRect& r :
         {PixelRect{0, 0, 1600, kHeight}, PixelRect{400, 0, 1600, kHeight},
          PixelRect{13, 5, 2087, 400}, PixelRect{250, 20, 700, 395}, PixelRect{999, 0, 3, kHeight},
          PixelRect{0, 30, 2100, 5}, PixelRect{420, 32, 1600, 300}}) {
        // The extra 20 columns and 10 rows lie left of and above the painted area, so a mix-up of
        // canvas and picture coordinates would show as a shift.
        QImage canvas(static_cast<int>(r.width) + 20, static_cast<int>(r.height) + 10,
                      QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            QPainter painter(&canvas);
            DiagramRenderer::paint(painter, QPoint(20, 10), scene, r);
        }
        const auto w = static_cast<int>(r.width);
        const auto h = static_cast<int>(r.height);
        EXPECT_TRUE(samePixels(canvas.copy(20, 10, w, h),
                               whole.copy(static_cast<int>(r.x), static_cast<int>(r.y), w, h)))
            << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

TEST(DiagramRenderer, WholePictureIsBounded) {
    DiagramScene scene = makeScene();
    DiagramGeometry g = blankDiagram(scene.pictureSize());
    g.width = 32700;
    scene.setGeometry(g);
    // The picture fits, so the visible rectangle passed here is ignored and the whole picture is
    // copied.
    const PictureCopy fits = renderPictureCopy(scene, PixelRect{100, 0, 300, 200});
    EXPECT_FALSE(fits.limited);
    EXPECT_EQ(fits.image.size(), QSize(32700, kHeight));
    EXPECT_EQ(fits.image.pixel(32699, 3), expectedBackground(32699, 3));
    // The limit is inclusive: a width equal to it is rendered, and one pixel more gives a null
    // image.
    EXPECT_TRUE(renderWholePicture(scene, 32700).width() == 32700);
    EXPECT_TRUE(renderWholePicture(scene, 32699).isNull());

    g.width = 32800;
    scene.setGeometry(g);
    EXPECT_TRUE(renderWholePicture(scene).isNull());
    const PixelRect visible{20000, 0, 640, 415};
    // Past the default limit the copy falls back to the visible rectangle and sets the flag, so a
    // caller can tell that it did not get the whole picture.
    const PictureCopy limited = renderPictureCopy(scene, visible);
    EXPECT_TRUE(limited.limited);
    EXPECT_TRUE(samePixels(limited.image, DiagramRenderer::renderRect(scene, visible)));
}

TEST(DiagramScene, ReloadingTheBackgroundDiscardsEverything) {
    capture::Channels channels{};
    channels[0] = channel(false, true);
    channels[0].edges[0] = rowAtX1us(100, 900);
    DiagramScene scene = sceneFor(channels, 1);
    scene.addMarks({{MeasureMark::Kind::Marker, 1, 2, 0}});
    // Makes sure the picture had been widened, or the return to the background width below would
    // prove nothing.
    ASSERT_EQ(scene.width(), 900);
    scene.setBackground(makeBackground());
    EXPECT_EQ(scene.width(), kBgWidth);
    EXPECT_EQ(scene.height(), kHeight);
    EXPECT_TRUE(scene.geometry().segments.empty());
    EXPECT_TRUE(scene.marks().empty());
}

} // namespace
} // namespace display
