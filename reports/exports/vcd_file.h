#pragma once

#include "capture/capture_marks.h"
#include "capture/channel_data.h"
#include "reports/vcd_export.h"

#include <string>

namespace reports {

// The Value Change Dump, the marks as its comments.
inline std::string vcdFileText(const capture::Channels& channels,
                               const capture::CaptureMarks& marks) {
    return captureVcd(channels, marks);
}

} // namespace reports
