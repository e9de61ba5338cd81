#pragma once

#include "capture/channel_data.h"

#include <cstdint>

namespace display::testing {

// A row from tick counts (65536 * rtcc + ticks), split as the probe reports them.
inline capture::TEdgePair rowFromTicks(std::int64_t fallTicks, std::int64_t raiseTicks) {
    const capture::TimerStamp fall = capture::splitTicks(fallTicks);
    const capture::TimerStamp raise = capture::splitTicks(raiseTicks);
    return {raise.rtcc, raise.ticks, fall.rtcc, fall.ticks};
}

// At 1 us per pixel an edge lies at x = ticks / 5.
inline capture::TEdgePair rowAtX1us(std::int64_t xFall, std::int64_t xRaise) {
    return rowFromTicks(5 * xFall, 5 * xRaise);
}

inline capture::TChannelData channel(bool raise, bool fall) {
    capture::TChannelData c;
    c.Active = true;
    c.Raise = raise;
    c.Fall = fall;
    return c;
}

} // namespace display::testing
