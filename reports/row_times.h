#pragma once

#include "capture/channel_data.h"

#include <cstdint>

namespace reports {

// A row's times as the values report shows them: each edge in whole microseconds
// (edgeTimeUs) and the pulse as their absolute difference, in 64 bits so it always fits.
struct RowTimes {
    std::int64_t risingUs = 0;
    std::int64_t fallingUs = 0;
    std::int64_t pulseUs = 0;
};

RowTimes rowTimesUs(const capture::EdgePair& row);

} // namespace reports
