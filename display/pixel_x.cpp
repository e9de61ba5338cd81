#include "display/pixel_x.h"

#include "capture/channel_data.h"

#include <cmath>

namespace display {

std::int64_t halfUsPerPixel(double usPerPixel) {
    if (!(usPerPixel > 0)) {
        return 0;
    }
    return std::llround(usPerPixel * 2);
}

std::int64_t ticksPixelX(std::int64_t ticks, std::int64_t halfUsPerPixel) {
    // ticks / (5 * h / 2) = 2 * ticks / (5 * h); adding a half and flooring rounds halves up.
    return capture::floorDiv(4 * ticks + 5 * halfUsPerPixel, 10 * halfUsPerPixel);
}

std::int64_t edgePixelX(std::int32_t overflows, std::int32_t ticks, std::int64_t halfUsPerPixel) {
    return ticksPixelX(capture::totalTicks(overflows, ticks), halfUsPerPixel);
}

} // namespace display
