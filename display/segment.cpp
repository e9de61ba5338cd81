/*
 * Clips one pixel rectangle by another, from the larger starts to the smaller exclusive ends.
 */
#include "display/segment.h"

#include <algorithm>

namespace display {

PixelRect intersected(const PixelRect& a, const PixelRect& b) {
    const std::int64_t left = std::max(a.x, b.x);
    const std::int64_t top = std::max(a.y, b.y);
    const std::int64_t right = std::min(a.right(), b.right());
    const std::int64_t bottom = std::min(a.bottom(), b.bottom());
    // Rectangles that merely touch (right == left) share no pixel.
    if (right <= left || bottom <= top) {
        return PixelRect{left, top, 0, 0};
    }
    return PixelRect{left, top, right - left, bottom - top};
}

} // namespace display
