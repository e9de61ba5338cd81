/*
 * Converts both edges to microseconds before subtracting, so the pulse is exactly the difference
 * of the two times a reader sees.
 */
#include "reports/row_times.h"

#include <cstdlib>

namespace reports {

RowTimes rowTimesUs(const capture::EdgePair& row) {
    RowTimes times;
    times.risingUs = capture::edgeTimeUs(row.risingOverflows, row.risingTicks);
    times.fallingUs = capture::edgeTimeUs(row.fallingOverflows, row.fallingTicks);
    times.pulseUs = std::llabs(times.fallingUs - times.risingUs);
    return times;
}

} // namespace reports
