#include "display/diagram_renderer.h"

#include "display/background_columns.h"
#include "display/device_pixels.h"
#include "display/mark_names.h"
#include "display/picture_placement.h"
#include "display/raster.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace display {

namespace {

QRgb toQRgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

// An image with the device pixel at origin as its pixel (0, 0), and the device rectangle the
// current pass fills in it.
struct Target {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    QPoint origin;
    PixelRect area;

    QRgb* row(std::int64_t v) const {
        return reinterpret_cast<QRgb*>(bits + (v - origin.y()) * bytesPerLine) - origin.x();
    }
    // Sets the part of the device rectangle [x0, x1) x [y0, y1) that lies in area.
    void fill(std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1,
              QRgb color) const {
        const std::int64_t left = std::max(x0, area.x);
        const std::int64_t right = std::min(x1, area.right());
        const std::int64_t top = std::max(y0, area.y);
        const std::int64_t bottom = std::min(y1, area.bottom());
        if (left >= right || top >= bottom) {
            return;
        }
        auto* line = reinterpret_cast<uchar*>(row(top) + left);
        const std::int64_t width = right - left;
        for (std::int64_t v = top; v < bottom; ++v, line += bytesPerLine) {
            std::fill_n(reinterpret_cast<QRgb*>(line), width, color);
        }
    }
};

// Draws one segment at ratio 1: every pixel it sets in cover, which is target.area, one store
// each; a straight solid run as a row or a column.
void drawSegmentOnePerPixel(const Target& target, const PicturePlacement& place,
                            const PixelRect& cover, const Segment& s) {
    const QRgb color = toQRgb(s.color);
    if (const std::optional<PixelRun> run = axisRun(s, cover)) {
        if (run->count <= 0) {
            return;
        }
        // The same pixels in any order: a row from its left end, a column from its top.
        const std::int64_t x = run->dx < 0 ? run->x - (run->count - 1) : run->x;
        const std::int64_t y = run->dy < 0 ? run->y - (run->count - 1) : run->y;
        QRgb* pixel = target.row(y + place.offsetY) + x + place.offsetX;
        if (run->dy == 0) {
            std::fill_n(pixel, run->count, color);
            return;
        }
        auto* line = reinterpret_cast<uchar*>(pixel);
        for (std::int64_t i = 0; i < run->count; ++i, line += target.bytesPerLine) {
            *reinterpret_cast<QRgb*>(line) = color;
        }
        return;
    }
    forEachPixel(s, cover, [&](std::int64_t x, std::int64_t y) {
        target.row(y + place.offsetY)[x + place.offsetX] = color;
    });
}

// Draws one segment: every pixel it sets in cover, the logical rectangle whose device squares
// may reach target.area, as a square of the grid's stroke width there. A straight solid run is
// one rectangle.
void drawSegment(const Target& target, const PicturePlacement& place, const PixelRect& cover,
                 const Segment& s) {
    if (place.grid.identity()) {
        drawSegmentOnePerPixel(target, place, cover, s);
        return;
    }
    const QRgb color = toQRgb(s.color);
    const std::int64_t w = place.grid.strokeWidth();
    if (const std::optional<PixelRun> run = axisRun(s, cover)) {
        if (run->count <= 0) {
            return;
        }
        const std::int64_t lastX = run->x + run->dx * (run->count - 1);
        const std::int64_t lastY = run->y + run->dy * (run->count - 1);
        target.fill(place.deviceX(std::min(run->x, lastX)),
                    place.deviceX(std::max(run->x, lastX)) + w,
                    place.deviceY(std::min(run->y, lastY)),
                    place.deviceY(std::max(run->y, lastY)) + w, color);
        return;
    }
    forEachPixel(s, cover, [&](std::int64_t x, std::int64_t y) {
        const std::int64_t dx = place.deviceX(x);
        const std::int64_t dy = place.deviceY(y);
        target.fill(dx, dx + w, dy, dy + w, color);
    });
}

// Whether the segment's box, where all its pixels lie, meets area.
bool mayTouch(const Segment& s, const PixelRect& area) {
    return std::max(s.x0, s.x1) >= area.x && std::min(s.x0, s.x1) < area.right() &&
           std::max(s.y0, s.y1) >= area.y && std::min(s.y0, s.y1) < area.bottom();
}

// The measuring marks as segments, then the chosen place's mark, held while the bands point at
// them.
std::vector<Segment> allMarkSegments(const DiagramScene& scene) {
    std::vector<Segment> out;
    for (const MeasureMark& mark : scene.marks()) {
        const std::vector<Segment> segments = markSegments(mark);
        out.insert(out.end(), segments.begin(), segments.end());
    }
    out.insert(out.end(), scene.placeMark().begin(), scene.placeMark().end());
    return out;
}

using SegmentList = std::vector<const Segment*>;

// For each band of 2^shift device rows of area, top down, the segments (a reference's traces, the
// traces, the marks of differences from the reference and of verdicts' places, then the
// measuring marks) that may set a pixel in it, in drawing order. A segment is looked at once, not
// once per band.
std::vector<SegmentList> segmentsByBand(const DiagramScene& scene,
                                        const std::vector<Segment>& marks,
                                        const PicturePlacement& place, const PixelRect& area,
                                        int shift) {
    std::vector<SegmentList> bands(static_cast<std::size_t>(((area.height - 1) >> shift) + 1));
    const PixelRect cover = place.cover(area);
    const std::int64_t w = place.grid.strokeWidth();
    const auto add = [&](const Segment& s) {
        if (!mayTouch(s, cover)) {
            return;
        }
        const std::int64_t top = place.deviceY(std::max(std::min(s.y0, s.y1), cover.y));
        const std::int64_t bottom =
            place.deviceY(std::min(std::max(s.y0, s.y1), cover.bottom() - 1)) + w - 1;
        const std::int64_t first = std::max(top, area.y) - area.y;
        const std::int64_t last = std::min(bottom, area.bottom() - 1) - area.y;
        for (std::int64_t b = first >> shift; first <= last && b <= last >> shift; ++b) {
            bands[static_cast<std::size_t>(b)].push_back(&s);
        }
    };
    const DiagramGeometry& geometry = scene.geometry();
    for (const std::vector<Segment>* layer :
         {&scene.userMarkLines(), &geometry.referenceSegments, &geometry.segments,
          &geometry.differenceSegments, &geometry.violationSegments, &marks}) {
        for (const Segment& s : *layer) {
            add(s);
        }
    }
    return bands;
}

// Draws the device rectangle area of the picture into image, whose pixel (0, 0) is device pixel
// origin: the background, then the segments, which may reach outside area.
void renderInto(QImage& image, const QPoint& origin, const PicturePlacement& place,
                const BackgroundColumns& columns, const PixelRect& area,
                const SegmentList& segments) {
    if (area.empty() || image.isNull()) {
        return;
    }
    const Target target{image.bits(), image.bytesPerLine(), origin, area};
    for (std::int64_t v = area.y; v < area.bottom(); ++v) {
        columns.fillRow(target.row(v), v);
    }
    const PixelRect cover = place.cover(area);
    for (const Segment* s : segments) {
        drawSegment(target, place, cover, *s);
    }
}

PixelRect pictureRect(const DiagramScene& scene) {
    return PixelRect{0, 0, scene.width(), scene.height()};
}

// Draws the part area of the picture at ratio 1 into image at at, in one piece.
void renderArea(QImage& image, const QPoint& at, const DiagramScene& scene, const PixelRect& area,
                QRgb blank) {
    if (area.empty()) {
        return;
    }
    const PicturePlacement place{DeviceGrid(1), at.x() - area.x, at.y() - area.y};
    const PixelRect device = place.deviceRect(area);
    const BackgroundColumns columns(scene, place, device.x, device.right(), blank);
    const std::vector<Segment> marks = allMarkSegments(scene);
    constexpr int kOneBand = 62;
    renderInto(image, QPoint(0, 0), place, columns, device,
               segmentsByBand(scene, marks, place, device, kOneBand).front());
}

// The marks' names over a rendered area, where a painter can be had (not on a null image).
void withNames(QImage& image, const QPoint& at, const DiagramScene& scene, const PixelRect& area) {
    if (image.isNull() || scene.userMarks().empty() || area.empty()) {
        return;
    }
    QPainter painter(&image);
    paintMarkNames(painter, at, scene, area);
}

// The part area of the picture as an opaque image of its size; a null image when area is empty
// or too big to allocate.
QImage renderOpaque(const DiagramScene& scene, const PixelRect& area) {
    if (area.empty()) {
        return QImage();
    }
    QImage image(static_cast<int>(area.width), static_cast<int>(area.height), QImage::Format_RGB32);
    renderArea(image, QPoint(0, 0), scene, area, qRgb(0, 0, 0));
    withNames(image, QPoint(0, 0), scene, area);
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
    withNames(image, at, scene, area);
    return image;
}

void DiagramRenderer::paint(QPainter& painter, const QPoint& target, const DiagramScene& scene,
                            const PixelRect& source) {
    const PixelRect area = intersected(source, pictureRect(scene));
    if (area.empty()) {
        return;
    }
    paintPixels(painter, target, scene, source, area);
    const QPoint areaTarget(target.x() + static_cast<int>(area.x - source.x),
                            target.y() + static_cast<int>(area.y - source.y));
    paintMarkNames(painter, areaTarget, scene, area);
}

void DiagramRenderer::paintPixels(QPainter& painter, const QPoint& target,
                                  const DiagramScene& scene, const PixelRect& source,
                                  const PixelRect& area) {
    const DevicePixelPainter onPixels(painter);
    const PicturePlacement place{onPixels.grid(), target.x() - source.x, target.y() - source.y};
    const PixelRect device = place.deviceRect(area);
    // Band by band, so that each band's pixels are drawn and copied while still in the cache.
    const int shift = bandShift(device.width);
    const auto rows =
        static_cast<int>(std::min<std::int64_t>(std::int64_t{1} << shift, device.height));
    QImage band(static_cast<int>(device.width), rows, QImage::Format_RGB32);
    if (band.isNull()) {
        return;
    }
    const BackgroundColumns columns(scene, place, device.x, device.right(), qRgb(0, 0, 0));
    const std::vector<Segment> marks = allMarkSegments(scene);
    const std::vector<SegmentList> bands = segmentsByBand(scene, marks, place, device, shift);
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const std::int64_t top = device.y + (static_cast<std::int64_t>(b) << shift);
        const std::int64_t height = std::min<std::int64_t>(rows, device.bottom() - top);
        const QPoint origin(static_cast<int>(device.x), static_cast<int>(top));
        renderInto(band, origin, place, columns, PixelRect{device.x, top, device.width, height},
                   bands[b]);
        painter.drawImage(origin, band, QRect(0, 0, band.width(), static_cast<int>(height)));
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
