#pragma once

#include "display/device_grid.h"
#include "display/segment.h"

#include <cstdint>

namespace display {

// Where a render puts the picture: picture pixel (x, y) on the painter's logical coordinate
// (x + offsetX, y + offsetY), and that on the device pixels from grid.start of it.
struct PicturePlacement {
    DeviceGrid grid;
    std::int64_t offsetX = 0;
    std::int64_t offsetY = 0;

    std::int64_t deviceX(std::int64_t x) const { return grid.start(x + offsetX); }
    std::int64_t deviceY(std::int64_t y) const { return grid.start(y + offsetY); }

    // The device rectangle that a rectangle of the picture covers.
    PixelRect deviceRect(const PixelRect& picture) const;
    // The rectangle of the picture whose pixels, each drawn as a square of the stroke width,
    // may reach the device rectangle: at ratio 1 the same pixels, else a few more, since a
    // square reaches past its own logical pixel.
    PixelRect cover(const PixelRect& device) const;
};

} // namespace display
