#include "display/device_pixels.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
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
    m_painter.save();
    const QTransform toDevice = deviceMapping(painter);
    const double ratio = plainScale(toDevice);
    if (ratio == 0) {
        return;
    }
    m_grid = DeviceGrid(ratio);
    // The world transform that makes the whole mapping a move to the device pixel nearest the
    // painter's origin: the mapping is world * rest, so world = move * mapping^-1 * world.
    const QTransform onPixels =
        QTransform::fromTranslate(std::round(toDevice.dx()), std::round(toDevice.dy()));
    m_painter.setWorldTransform(onPixels * toDevice.inverted() * painter.worldTransform());
}

DevicePixelPainter::~DevicePixelPainter() {
    m_painter.restore();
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
    const auto width = static_cast<int>(grid.start(source.width() / from));
    const auto height = static_cast<int>(grid.start(source.height() / from));
    QImage image(width, height, QImage::Format_RGB32);
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int v = 0; v < width; ++v) {
        columns[static_cast<std::size_t>(v)] =
            std::min(static_cast<int>(grid.bitmapPixelAt(v, from)), source.width() - 1);
    }
    for (int v = 0; v < height; ++v) {
        const int row =
            std::min(static_cast<int>(grid.bitmapPixelAt(v, from)), source.height() - 1);
        const auto* src = reinterpret_cast<const QRgb*>(source.constScanLine(row));
        auto* dest = reinterpret_cast<QRgb*>(image.scanLine(v));
        for (int c = 0; c < width; ++c) {
            dest[c] = src[columns[static_cast<std::size_t>(c)]];
        }
    }
    return image;
}

} // namespace display
