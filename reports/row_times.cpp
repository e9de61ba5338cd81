#include "reports/row_times.h"

#include <cstdlib>

namespace reports {

RowTimes RowTimesUs(const capture::TEdgePair& row) {
    RowTimes times;
    times.riseUs = capture::EdgeTimeUs(row.RaiseRtcc, row.RaiseTime);
    times.fallUs = capture::EdgeTimeUs(row.FallRtcc, row.FallTime);
    times.pulseUs = std::llabs(std::int64_t{times.fallUs} - std::int64_t{times.riseUs});
    return times;
}

} // namespace reports
