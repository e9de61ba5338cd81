/*
 * Turns a pointer column into time readouts, in integers where the scale allows, so that exact
 * halves are not lost to floating point. The microsecond and millisecond functions share
 * roundedTime and differ in the divisor.
 */
#include "display/readouts.h"

#include "capture/channel_data.h"
#include "display/pixel_x.h"

#include <cmath>

namespace display {

namespace {

// n / d rounded to nearest, an exact half to the even neighbour; d > 0.
std::int64_t roundHalfEven(std::int64_t n, std::int64_t d) {
    // Flooring leaves a remainder from 0 to d - 1 for negative n too, so only rounding up has to
    // be decided: 9 / 2 has q = 4, a tie, and stays 4; 7 / 2 has q = 3 and becomes 4.
    const std::int64_t q = capture::floorDiv(n, d);
    const std::int64_t twiceRest = 2 * (n - q * d);
    if (twiceRest > d || (twiceRest == d && q % 2 != 0)) {
        return q + 1;
    }
    return q;
}

// x * usPerPixel / divisor; exact on the scale table's half-microsecond grid.
std::int64_t roundedTime(std::int64_t x, double usPerPixel, std::int64_t divisor) {
    const std::int64_t half = halfUsPerPixel(usPerPixel);
    if (static_cast<double>(half) == usPerPixel * 2) {
        // half counts half microseconds, hence the 2: column 1000 at 1.5 in milliseconds is 3000 /
        // 2000, a tie that goes to 2.
        return roundHalfEven(x * half, 2 * divisor);
    }
    return static_cast<std::int64_t>(
        std::nearbyint(static_cast<double>(x) * usPerPixel / static_cast<double>(divisor)));
}

} // namespace

std::string pointerText(std::int64_t x, std::int64_t y) {
    return std::to_string(x) + " x " + std::to_string(y);
}

std::int64_t pointerUs(std::int64_t x, double usPerPixel) {
    return roundedTime(x, usPerPixel, 1);
}

std::int64_t pointerMs(std::int64_t x, double usPerPixel) {
    return roundedTime(x, usPerPixel, 1000);
}

std::string microsecondsText(std::int64_t x, double usPerPixel) {
    return std::to_string(pointerUs(x, usPerPixel)) + " uS";
}

std::string millisecondsText(std::int64_t x, double usPerPixel) {
    return std::to_string(pointerMs(x, usPerPixel)) + " mS";
}

} // namespace display
