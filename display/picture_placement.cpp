#include "display/picture_placement.h"

namespace display {

PixelRect PicturePlacement::deviceRect(const PixelRect& picture) const {
    const std::int64_t left = deviceX(picture.x);
    const std::int64_t top = deviceY(picture.y);
    return PixelRect{left, top, deviceX(picture.right()) - left, deviceY(picture.bottom()) - top};
}

PixelRect PicturePlacement::cover(const PixelRect& device) const {
    if (grid.identity()) {
        return PixelRect{device.x - offsetX, device.y - offsetY, device.width, device.height};
    }
    // A square from a logical pixel at or before logicalAt(first - w) ends by first; one after
    // logicalAt(last) starts after last.
    const std::int64_t w = grid.strokeWidth();
    const std::int64_t left = grid.logicalAt(device.x - w) - offsetX;
    const std::int64_t top = grid.logicalAt(device.y - w) - offsetY;
    const std::int64_t right = grid.logicalAt(device.right() - 1) + 1 - offsetX;
    const std::int64_t bottom = grid.logicalAt(device.bottom() - 1) + 1 - offsetY;
    return PixelRect{left, top, right - left, bottom - top};
}

} // namespace display
