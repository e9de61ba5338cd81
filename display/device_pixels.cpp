#include "display/device_pixels.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <utility>
#include <vector>

namespace display {

namespace {

// The scale of a transform that only scales (the same on both axes) and moves, else 0; to a
// millionth, as the ratio it stands for (1.25, not 1.2500000000000002).
double plainScale(const QTransform& t) {
    const double scale = std::round(t.m11() * 1e6) / 1e6;
    const bool plain =
        t.type() <= QTransform::TxScale && scale > 0 && scale == std::round(t.m22() * 1e6) / 1e6;
    return plain ? scale : 0;
}

// From the painter's coordinates to the device's pixels: its world and view transforms, where a
// widget lies in its window, and the ratio. Qt gives the first and the last as the combined
// transform and the last two as the device transform, so the ratio is taken out once.
QTransform deviceMapping(const QPainter& painter) {
    const QTransform device = painter.deviceTransform();
    if (device.m11() == 0 || device.m22() == 0) {
        return QTransform(0, 0, 0, 0, 0, 0);
    }
    return painter.combinedTransform() * QTransform::fromScale(1 / device.m11(), 1 / device.m22()) *
           device;
}

} // namespace

DevicePixelPainter::DevicePixelPainter(QPainter& painter) : m_painter(painter) {
    const QTransform toDevice = deviceMapping(painter);
    const double ratio = plainScale(toDevice);
    // A painter that only moves by whole pixels already draws on them.
    if (ratio == 0 || (ratio == 1 && toDevice.dx() == std::round(toDevice.dx()) &&
                       toDevice.dy() == std::round(toDevice.dy()))) {
        return;
    }
    m_painter.save();
    m_saved = true;
    m_grid = DeviceGrid(ratio);
    // The world transform that makes the whole mapping a move to the device pixel nearest the
    // painter's origin: the mapping is world * rest, so world = move * mapping^-1 * world.
    const QTransform onPixels =
        QTransform::fromTranslate(std::round(toDevice.dx()), std::round(toDevice.dy()));
    m_painter.setWorldTransform(onPixels * toDevice.inverted() * painter.worldTransform());
}

DevicePixelPainter::~DevicePixelPainter() {
    if (m_saved) {
        m_painter.restore();
    }
}

int bitmapRatio(const QImage& image) {
    return std::max(1, static_cast<int>(std::lround(image.devicePixelRatio())));
}

QImage onDevicePixels(const QImage& picture, const DeviceGrid& grid) {
    const int from = bitmapRatio(picture);
    if (picture.isNull() || grid.ratio() == from) {
        QImage same = picture;
        same.setDevicePixelRatio(1);
        return same;
    }
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    // For each device column or row, the picture's pixel under it and the one before it when
    // that one reaches it (else -1).
    struct Reach {
        int own = 0;
        int before = -1;
    };
    const auto axis = [&](int pixels) {
        std::vector<Reach> out(static_cast<std::size_t>(grid.start(pixels / from)));
        for (std::size_t v = 0; v < out.size(); ++v) {
            const auto device = static_cast<std::int64_t>(v);
            const int own =
                std::min(static_cast<int>(grid.bitmapPixelAt(device, from)), pixels - 1);
            out[v] = Reach{own, own > 0 && grid.reachedFromBefore(device, from) ? own - 1 : -1};
        }
        return out;
    };
    const std::vector<Reach> columns = axis(source.width());
    const std::vector<Reach> rows = axis(source.height());
    QImage image(static_cast<int>(columns.size()), static_cast<int>(rows.size()),
                 QImage::Format_RGB32);
    const auto at = [&source](int row, int column) {
        return reinterpret_cast<const QRgb*>(source.constScanLine(row))[column];
    };
    for (std::size_t y = 0; y < rows.size(); ++y) {
        auto* dest = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
        const Reach row = rows[y];
        for (std::size_t x = 0; x < columns.size(); ++x) {
            const Reach column = columns[x];
            QRgb shown = at(row.own, column.own);
            // A black pixel shows the line the pixel before it draws there, across or down.
            for (const auto& [r, c] :
                 {std::pair{row.own, column.before}, std::pair{row.before, column.own},
                  std::pair{row.before, column.before}}) {
                if (isGround(shown) && r >= 0 && c >= 0) {
                    shown = at(r, c);
                }
            }
            dest[x] = shown;
        }
    }
    return image;
}

} // namespace display
