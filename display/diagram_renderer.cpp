#include "display/diagram_renderer.h"

#include "display/raster.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace display {

namespace {

QRgb toQRgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

// Copies the background and the repeated tile into the image's rows; image (0, 0) is the
// picture point (area.x, area.y). area lies inside the picture.
void fillBackground(QImage& image, const QPoint& at, const DiagramScene& scene,
                    const PixelRect& area) {
    const QImage& bg = scene.background();
    const QImage& tile = scene.tile();
    const std::int64_t bgWidth = bg.width();
    const int pictureHeight = scene.height();
    for (std::int64_t y = area.y; y < area.bottom(); ++y) {
        auto* dest = reinterpret_cast<QRgb*>(image.scanLine(at.y() + static_cast<int>(y - area.y)));
        dest += at.x();
        std::int64_t x = area.x;
        // The background's own columns.
        if (x < bgWidth) {
            const std::int64_t end = std::min(area.right(), bgWidth);
            if (y < bg.height()) {
                const auto* src =
                    reinterpret_cast<const QRgb*>(bg.constScanLine(static_cast<int>(y)));
                std::memcpy(dest, src + x, static_cast<std::size_t>(end - x) * sizeof(QRgb));
            }
            dest += end - x;
            x = end;
        }
        if (x >= area.right() || tile.isNull()) {
            continue;
        }
        // The tile, stretched to the picture's height when its own differs.
        const int tileRow = tile.height() == pictureHeight
                                ? static_cast<int>(y)
                                : static_cast<int>(y * tile.height() / pictureHeight);
        const auto* src = reinterpret_cast<const QRgb*>(tile.constScanLine(tileRow));
        const std::int64_t tileWidth = tile.width();
        std::int64_t column = (x - bgWidth) % tileWidth;
        while (x < area.right()) {
            const std::int64_t run = std::min(tileWidth - column, area.right() - x);
            std::memcpy(dest, src + column, static_cast<std::size_t>(run) * sizeof(QRgb));
            dest += run;
            x += run;
            column = 0;
        }
    }
}

void drawSegment(QImage& image, const QPoint& at, const PixelRect& area, const Segment& s) {
    const QRgb color = toQRgb(s.color);
    forEachPixel(s, area, [&](std::int64_t x, std::int64_t y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(at.y() + static_cast<int>(y - area.y)));
        row[at.x() + static_cast<int>(x - area.x)] = color;
    });
}

// Draws the picture's part area into image at the given offset.
void renderInto(QImage& image, const QPoint& at, const DiagramScene& scene, const PixelRect& area) {
    if (area.empty()) {
        return;
    }
    fillBackground(image, at, scene, area);
    for (const Segment& s : scene.geometry().segments) {
        drawSegment(image, at, area, s);
    }
    for (const MeasureMark& mark : scene.marks()) {
        for (const Segment& s : markSegments(mark)) {
            drawSegment(image, at, area, s);
        }
    }
}

PixelRect pictureRect(const DiagramScene& scene) {
    return PixelRect{0, 0, scene.width(), scene.height()};
}

} // namespace

QImage DiagramRenderer::renderRect(const DiagramScene& scene, const PixelRect& rect) {
    if (rect.empty()) {
        return QImage();
    }
    QImage image(static_cast<int>(rect.width), static_cast<int>(rect.height),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const PixelRect area = intersected(rect, pictureRect(scene));
    const QPoint at(static_cast<int>(area.x - rect.x), static_cast<int>(area.y - rect.y));
    renderInto(image, at, scene, area);
    return image;
}

void DiagramRenderer::paint(QPainter& painter, const QPoint& target, const DiagramScene& scene,
                            const PixelRect& source) {
    const PixelRect area = intersected(source, pictureRect(scene));
    if (area.empty()) {
        return;
    }
    QImage image(static_cast<int>(area.width), static_cast<int>(area.height), QImage::Format_RGB32);
    image.fill(Qt::black);
    renderInto(image, QPoint(0, 0), scene, area);
    painter.drawImage(
        target + QPoint(static_cast<int>(area.x - source.x), static_cast<int>(area.y - source.y)),
        image);
}

QImage renderWholePicture(const DiagramScene& scene, std::int64_t maxWidth) {
    if (scene.width() > maxWidth) {
        return QImage();
    }
    const PixelRect whole = pictureRect(scene);
    if (whole.empty()) {
        return QImage();
    }
    QImage image(static_cast<int>(whole.width), static_cast<int>(whole.height),
                 QImage::Format_RGB32);
    image.fill(Qt::black);
    renderInto(image, QPoint(0, 0), scene, whole);
    return image;
}

PictureCopy renderPictureCopy(const DiagramScene& scene, const PixelRect& visible,
                              std::int64_t maxWidth) {
    if (scene.width() <= maxWidth) {
        return PictureCopy{renderWholePicture(scene, maxWidth), false};
    }
    const PixelRect part = intersected(visible, pictureRect(scene));
    QImage image;
    if (!part.empty()) {
        image = QImage(static_cast<int>(part.width), static_cast<int>(part.height),
                       QImage::Format_RGB32);
        image.fill(Qt::black);
        renderInto(image, QPoint(0, 0), scene, part);
    }
    return PictureCopy{image, true};
}

} // namespace display
