#pragma once

#include "capture/capture_marks.h"
#include "capture/channel_data.h"
#include "reports/csv_export.h"

#include <string>

namespace reports {

// The CSV of the capture's rows; it has no place for marks.
inline std::string csvFileText(const capture::Channels& channels, const capture::CaptureMarks&) {
    return captureCsv(channels);
}

} // namespace reports
