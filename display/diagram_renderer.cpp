#include "display/diagram_renderer.h"

#include "display/raster.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

namespace display {

namespace {

QRgb toQRgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

// Copies the background and the repeated tile into the image's rows; image point at is the
// picture point (area.x, area.y). area lies inside the picture. Every pixel of area is set, so
// the image needs no fill first: where neither picture reaches (a background shorter than the
// picture, no tile) it gets blank.
void fillBackground(QImage& image, const QPoint& at, const DiagramScene& scene,
                    const PixelRect& area, QRgb blank) {
    const QImage& bg = scene.background();
    const QImage& tile = scene.tile();
    const std::int64_t bgWidth = bg.width();
    const std::int64_t tileWidth = tile.width();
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
            } else {
                std::fill(dest, dest + (end - x), blank);
            }
            dest += end - x;
            x = end;
        }
        if (x >= area.right()) {
            continue;
        }
        if (tileWidth <= 0) {
            std::fill(dest, dest + (area.right() - x), blank);
            continue;
        }
        // The tile, stretched to the picture's height when its own differs.
        const int tileRow = tile.height() == pictureHeight
                                ? static_cast<int>(y)
                                : static_cast<int>(y * tile.height() / pictureHeight);
        const auto* src = reinterpret_cast<const QRgb*>(tile.constScanLine(tileRow));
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

// Pixel (area.x, area.y) of the picture lands on pixel at of the image; bits is the image's
// first byte, taken once so that setting a pixel is one store.
void drawSegment(uchar* bits, qsizetype bytesPerLine, const QPoint& at, const PixelRect& area,
                 const Segment& s) {
    const QRgb color = toQRgb(s.color);
    uchar* const origin = bits + at.y() * bytesPerLine + at.x() * qsizetype{sizeof(QRgb)};
    if (const std::optional<PixelRun> run = axisRun(s, area)) {
        if (run->count <= 0) {
            return;
        }
        // The same pixels in any order: a row from its left end, a column from its top.
        const std::int64_t x = run->dx < 0 ? run->x - (run->count - 1) : run->x;
        const std::int64_t y = run->dy < 0 ? run->y - (run->count - 1) : run->y;
        uchar* pixel =
            origin + (y - area.y) * bytesPerLine + (x - area.x) * qsizetype{sizeof(QRgb)};
        if (run->dy == 0) {
            std::fill_n(reinterpret_cast<QRgb*>(pixel), run->count, color);
            return;
        }
        for (std::int64_t i = 0; i < run->count; ++i, pixel += bytesPerLine) {
            *reinterpret_cast<QRgb*>(pixel) = color;
        }
        return;
    }
    forEachPixel(s, area, [&](std::int64_t x, std::int64_t y) {
        auto* row = reinterpret_cast<QRgb*>(origin + (y - area.y) * bytesPerLine);
        row[x - area.x] = color;
    });
}

// Whether the segment's box, where all its pixels lie, meets area.
bool mayTouch(const Segment& s, const PixelRect& area) {
    return std::max(s.x0, s.x1) >= area.x && std::min(s.x0, s.x1) < area.right() &&
           std::max(s.y0, s.y1) >= area.y && std::min(s.y0, s.y1) < area.bottom();
}

// The measuring marks as segments, held while the bands point at them.
std::vector<Segment> allMarkSegments(const DiagramScene& scene) {
    std::vector<Segment> out;
    for (const MeasureMark& mark : scene.marks()) {
        const std::vector<Segment> segments = markSegments(mark);
        out.insert(out.end(), segments.begin(), segments.end());
    }
    return out;
}

using SegmentList = std::vector<const Segment*>;

// For each band of 2^shift rows of area, top down, the segments (a reference's traces, the
// traces, the marks of differences from the reference, then the measuring marks) that may set a
// pixel in it, in drawing order. A segment is looked at once, not once per band.
std::vector<SegmentList> segmentsByBand(const DiagramScene& scene,
                                        const std::vector<Segment>& marks, const PixelRect& area,
                                        int shift) {
    std::vector<SegmentList> bands(static_cast<std::size_t>(((area.height - 1) >> shift) + 1));
    const auto add = [&](const Segment& s) {
        if (!mayTouch(s, area)) {
            return;
        }
        const std::int64_t top = std::max(std::min(s.y0, s.y1), area.y) - area.y;
        const std::int64_t bottom = std::min(std::max(s.y0, s.y1), area.bottom() - 1) - area.y;
        for (std::int64_t b = top >> shift; b <= bottom >> shift; ++b) {
            bands[static_cast<std::size_t>(b)].push_back(&s);
        }
    };
    const DiagramGeometry& geometry = scene.geometry();
    for (const std::vector<Segment>* layer :
         {&geometry.referenceSegments, &geometry.segments, &geometry.differenceSegments, &marks}) {
        for (const Segment& s : *layer) {
            add(s);
        }
    }
    return bands;
}

// Draws the picture's part area into image at the given offset: the background, then the
// segments, which may reach outside area; blank as in fillBackground.
void renderInto(QImage& image, const QPoint& at, const DiagramScene& scene, const PixelRect& area,
                const SegmentList& segments, QRgb blank) {
    if (area.empty() || image.isNull()) {
        return;
    }
    fillBackground(image, at, scene, area, blank);
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (const Segment* s : segments) {
        drawSegment(bits, bytesPerLine, at, area, *s);
    }
}

// Draws the picture's part area into image at the given offset in one piece.
void renderArea(QImage& image, const QPoint& at, const DiagramScene& scene, const PixelRect& area,
                QRgb blank) {
    if (area.empty()) {
        return;
    }
    const std::vector<Segment> marks = allMarkSegments(scene);
    constexpr int kOneBand = 62;
    renderInto(image, at, scene, area, segmentsByBand(scene, marks, area, kOneBand).front(), blank);
}

PixelRect pictureRect(const DiagramScene& scene) {
    return PixelRect{0, 0, scene.width(), scene.height()};
}

// The part area of the picture as an opaque image of its size; a null image when area is empty
// or too big to allocate.
QImage renderOpaque(const DiagramScene& scene, const PixelRect& area) {
    if (area.empty()) {
        return QImage();
    }
    QImage image(static_cast<int>(area.width), static_cast<int>(area.height), QImage::Format_RGB32);
    renderArea(image, QPoint(0, 0), scene, area, qRgb(0, 0, 0));
    return image;
}

// A painted area goes in bands of 2^shift rows, as many as fit a small part of the processor's
// cache, so each band's background, traces and copy to the painter are done while it is there.
int bandShift(std::int64_t width) {
    constexpr std::int64_t kBandBytes = std::int64_t{1} << 18;
    int shift = 0;
    while ((width * std::int64_t{sizeof(QRgb)} << (shift + 1)) <= kBandBytes) {
        ++shift;
    }
    return shift;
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
    renderArea(image, at, scene, area, qRgba(0, 0, 0, 0));
    return image;
}

void DiagramRenderer::paint(QPainter& painter, const QPoint& target, const DiagramScene& scene,
                            const PixelRect& source) {
    const PixelRect area = intersected(source, pictureRect(scene));
    if (area.empty()) {
        return;
    }
    // Band by band, so that each band's pixels are drawn and copied while still in the cache.
    const int shift = bandShift(area.width);
    const auto rows =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{1} << shift, area.height));
    QImage band(static_cast<int>(area.width), rows, QImage::Format_RGB32);
    if (band.isNull()) {
        return;
    }
    const std::vector<Segment> marks = allMarkSegments(scene);
    const std::vector<SegmentList> bands = segmentsByBand(scene, marks, area, shift);
    const QPoint origin =
        target + QPoint(static_cast<int>(area.x - source.x), static_cast<int>(area.y - source.y));
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const std::int64_t top = static_cast<std::int64_t>(b) << shift;
        const std::int64_t height = std::min<std::int64_t>(rows, area.height - top);
        renderInto(band, QPoint(0, 0), scene, PixelRect{area.x, area.y + top, area.width, height},
                   bands[b], qRgb(0, 0, 0));
        painter.drawImage(origin + QPoint(0, static_cast<int>(top)), band,
                          QRect(0, 0, band.width(), static_cast<int>(height)));
    }
}

QImage renderWholePicture(const DiagramScene& scene, std::int64_t maxWidth) {
    if (scene.width() > maxWidth) {
        return QImage();
    }
    return renderOpaque(scene, pictureRect(scene));
}

PictureCopy renderPictureCopy(const DiagramScene& scene, const PixelRect& visible,
                              std::int64_t maxWidth) {
    if (scene.width() <= maxWidth) {
        return PictureCopy{renderWholePicture(scene, maxWidth), false};
    }
    return PictureCopy{renderOpaque(scene, intersected(visible, pictureRect(scene))), true};
}

} // namespace display
