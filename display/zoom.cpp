/*
 * Finds the scale a zoom step lands on and the scroll offset that goes with it.
 */
#include "display/zoom.h"

#include "capture/channel_data.h"
#include "display/pixel_x.h"
#include "display/scale_table.h"

#include <algorithm>

namespace display {

int zoomedScaleIndex(int index, int steps) {
    return std::clamp(index - steps, 0, kScaleCount - 1);
}

std::int64_t anchoredScroll(double oldUsPerPixel, double newUsPerPixel, std::int64_t pointerX,
                            std::int64_t scroll, std::int64_t maxScroll) {
    // A negative maxScroll becomes 0, since clamp needs an upper bound no lower than its lower
    // one.
    const std::int64_t high = std::max<std::int64_t>(0, maxScroll);
    const std::int64_t oldHalf = halfUsPerPixel(oldUsPerPixel);
    const std::int64_t newHalf = halfUsPerPixel(newUsPerPixel);
    if (oldHalf <= 0 || newHalf <= 0) {
        return std::clamp<std::int64_t>(scroll, 0, high);
    }
    // The time in half microseconds, then its column at the new scale, in integers.
    const std::int64_t halves = (scroll + pointerX) * oldHalf;
    // With oldHalf 2, newHalf 4, scroll 100 and pointerX 51, halves is 302; 75.5 columns round up
    // to 76, giving offset 25.
    const std::int64_t column = capture::floorDiv(2 * halves + newHalf, 2 * newHalf);
    return std::clamp<std::int64_t>(column - pointerX, 0, high);
}

} // namespace display
