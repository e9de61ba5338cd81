#include "reports/csv_export.h"

#include "reports/row_times.h"

namespace reports {

std::string CaptureCsv(const capture::TChannels& channels) {
    std::string text = "Canal,Fila,RaiseRtcc,RaiseTime,FallRtcc,FallTime,RaiseUs,FallUs,PulsoUs\n";
    for (int c = 0; c < capture::kChannelCount; ++c) {
        if (!channels[c].Active) {
            continue;
        }
        for (int i = 0; i < capture::EdgeCapacity; ++i) {
            const capture::TEdgePair& row = channels[c].Edges[i];
            if (!capture::RowPresent(row)) {
                continue;
            }
            const RowTimes times = RowTimesUs(row);
            for (const std::int64_t field :
                 {std::int64_t{c + 1}, std::int64_t{i}, std::int64_t{row.RaiseRtcc},
                  std::int64_t{row.RaiseTime}, std::int64_t{row.FallRtcc},
                  std::int64_t{row.FallTime}, std::int64_t{times.riseUs},
                  std::int64_t{times.fallUs}}) {
                text += std::to_string(field) + ',';
            }
            text += std::to_string(times.pulseUs) + '\n';
        }
    }
    return text;
}

} // namespace reports
