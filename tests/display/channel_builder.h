#pragma once

#include "capture/channel_data.h"
#include "display/diagram_geometry.h"
#include "display/segment.h"

#include <cstdint>

namespace display::testing {

// A row from tick counts (65536 * overflows + ticks), split as the probe reports them.
inline capture::EdgePair rowFromTicks(std::int64_t fallingTicks, std::int64_t risingTicks) {
    const capture::TimerStamp falling = capture::splitTicks(fallingTicks);
    const capture::TimerStamp rising = capture::splitTicks(risingTicks);
    return {rising.overflows, rising.ticks, falling.overflows, falling.ticks};
}

// At 1 us per pixel an edge lies at x = ticks / 5.
inline capture::EdgePair rowAtX1us(std::int64_t xFalling, std::int64_t xRising) {
    return rowFromTicks(5 * xFalling, 5 * xRising);
}

inline capture::ChannelRecord channel(bool rising, bool falling) {
    capture::ChannelRecord c;
    c.active = true;
    c.rising = rising;
    c.falling = falling;
    return c;
}

// The background and tile sizes the images give: 500 wide, 415 high, tiles of 100.
inline constexpr PictureSize kSize{500, 415, 100};

inline Segment seg(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Rgb color) {
    return Segment{x0, y0, x1, y1, color, Stroke::Solid};
}

} // namespace display::testing
