#pragma once

#include "display/device_grid.h"

#include <QImage>

class QPainter;

namespace display {

// While it lives, the painter draws on whole device pixels: its coordinates are the device's
// pixels, counted from the one where the painter's origin falls (Qt rounds a widget's edges to
// the nearest device pixel), and grid() tells where the logical coordinates it had lie among
// them. Painting a logical rectangle at a fractional ratio instead covers 10 or 11 device rows
// by where it lies. Painters that rotate or shear are left as they are, with a grid of ratio 1.
class DevicePixelPainter {
public:
    explicit DevicePixelPainter(QPainter& painter);
    ~DevicePixelPainter();
    DevicePixelPainter(const DevicePixelPainter&) = delete;
    DevicePixelPainter& operator=(const DevicePixelPainter&) = delete;

    const DeviceGrid& grid() const { return m_grid; }

private:
    QPainter& m_painter;
    DeviceGrid m_grid;
    bool m_saved = false;
};

// The bitmaps are drawn on black: their lines are whatever is not.
inline bool isGround(QRgb pixel) {
    return (pixel & 0xffffff) == 0;
}

// picture on the device pixels of grid, drawn as the diagram's background is: each device pixel
// takes the picture's pixel under it (DeviceGrid::bitmapPixelAt, by the picture's own
// devicePixelRatio), or where that is black, the pixel before it across or down whose square
// reaches it (DeviceGrid::reachedFromBefore). No colour is blended, a one-pixel line is as wide
// as a trace wherever it lies, and the picture lies on the same device pixels as the diagram
// drawn with grid. The image has a ratio of 1: it is drawn with a DevicePixelPainter, one image
// pixel on one device pixel.
QImage onDevicePixels(const QImage& picture, const DeviceGrid& grid);

// The whole ratio of an image drawn at more pixels than its logical size (a 2x bitmap), 1 for
// any other.
int bitmapRatio(const QImage& image);

} // namespace display
