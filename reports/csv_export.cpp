/*
 * Writes a capture as CSV text by walking the active channels and, in each, the rows that hold
 * data. The counts are copied as stored, and the microsecond columns come from rowTimesUs.
 */
#include "reports/csv_export.h"

#include "reports/row_times.h"

namespace reports {

std::string captureCsv(const capture::Channels& channels) {
    std::string text = "Canal,Fila,RaiseRtcc,RaiseTime,FallRtcc,FallTime,RaiseUs,FallUs,PulsoUs\n";
    for (int c = 0; c < capture::kChannelCount; ++c) {
        if (!channels[c].active) {
            continue;
        }
        for (int i = 0; i < capture::kEdgeCapacity; ++i) {
            // The row column is the position in the table, so skipped rows leave gaps: with rows 0
            // and 2 present, the numbers are 0 and 2.
            const capture::EdgePair& row = channels[c].edges[i];
            if (!capture::rowPresent(row)) {
                continue;
            }
            const RowTimes times = rowTimesUs(row);
            for (const std::int64_t field :
                 {std::int64_t{c + 1}, std::int64_t{i}, std::int64_t{row.risingOverflows},
                  std::int64_t{row.risingTicks}, std::int64_t{row.fallingOverflows},
                  std::int64_t{row.fallingTicks}, std::int64_t{times.risingUs},
                  std::int64_t{times.fallingUs}}) {
                text += std::to_string(field) + ',';
            }
            text += std::to_string(times.pulseUs) + '\n';
        }
    }
    return text;
}

} // namespace reports
