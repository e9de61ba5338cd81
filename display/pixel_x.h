#pragma once

#include <cstdint>

namespace display {

// Every scale is a whole number of half microseconds per pixel; pixel rules work on that
// integer so they stay exact. Returns 0 for a scale that is not positive.
std::int64_t halfUsPerPixel(double usPerPixel);

// Pixel column of a time of ticks ticks: the nearest integer to ticks / (5 * usPerPixel), an exact
// half rounding up. halfUsPerPixel > 0.
std::int64_t ticksPixelX(std::int64_t ticks, std::int64_t halfUsPerPixel);

// Pixel column of an edge at overflow count overflows and tick count ticks: ticksPixelX of
// 65536 * overflows + ticks.
std::int64_t edgePixelX(std::int32_t overflows, std::int32_t ticks, std::int64_t halfUsPerPixel);

} // namespace display
