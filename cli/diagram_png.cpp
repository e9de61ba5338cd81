/*
 * Draws the channels into an off-screen scene and encodes the picture as PNG bytes in memory. The
 * backgrounds are loaded first, then the geometry is built for the scene's picture size, and the
 * rendered copy goes through a buffer into the result.
 */
#include "cli/diagram_png.h"

#include "cli/file_error.h"
#include "display/background_files.h"
#include "display/diagram_geometry.h"
#include "display/diagram_renderer.h"
#include "display/diagram_scene.h"
#include "display/scale_table.h"
#include "ui/bitmap_files.h"

#include <QBuffer>
#include <QImage>

#include <stdexcept>

namespace cli {

namespace {
QImage background(const char* fileName) {
    try {
        return ui::loadBitmap(QString::fromLatin1(fileName));
    } catch (const std::runtime_error& e) {
        throw FileError(e.what());
    }
}
} // namespace

DiagramPng renderDiagramPng(const capture::Channels& channels, int scaleIndex) {
    display::DiagramScene scene;
    scene.setBackground(background(display::kBackgroundFile));
    scene.setTile(background(display::kTileFile));
    const double usPerPixel = display::usPerPixelAfterSelection(scaleIndex, 0);
    // When no geometry comes back the scene keeps just its backgrounds, and the picture is still
    // rendered and encoded without an error.
    if (auto geometry = display::buildDiagram(channels, usPerPixel, scene.pictureSize())) {
        scene.setGeometry(std::move(*geometry));
    }
    const display::PixelRect firstColumns{0, 0, kPngVisibleWidth, scene.height()};
    const display::PictureCopy copy = display::renderPictureCopy(scene, firstColumns);

    DiagramPng result;
    // This is the scene's width, not the PNG's: with limited set, the PNG holds fewer columns than
    // this number.
    result.pictureWidth = scene.width();
    result.wholeWidthBound = display::kMaxWholeWidth;
    result.limited = copy.limited;
    QBuffer buffer(&result.png);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding throws, so the caller never gets a result with a partial PNG.
    if (!copy.image.save(&buffer, "PNG")) {
        throw FileError("No se puede codificar el diagrama como PNG");
    }
    return result;
}

} // namespace cli
