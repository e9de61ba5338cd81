/*
 * Collects the pixels that forEachPixel plots into a list, keeping their order.
 */
#include "display/raster.h"

namespace display {

std::vector<Pixel> segmentPixels(const Segment& s, const PixelRect& clip) {
    std::vector<Pixel> out;
    forEachPixel(s, clip, [&](std::int64_t x, std::int64_t y) { out.push_back({x, y}); });
    return out;
}

} // namespace display
