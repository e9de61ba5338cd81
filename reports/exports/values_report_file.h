#pragma once

#include "capture/capture_marks.h"
#include "capture/channel_data.h"
#include "reports/marks_report.h"
#include "reports/values_report.h"

#include <string>

namespace reports {

// The values report as a file: its lines, each ended by "\n", and after them the marks' lines
// when there are any.
inline std::string valuesReportText(const capture::Channels& channels,
                                    const capture::CaptureMarks& marks) {
    std::string text;
    for (const std::string& line : valuesReport(channels)) {
        text += line;
        text += '\n';
    }
    if (!marks.empty()) {
        for (const std::string& line : marksReport(marks)) {
            text += line;
            text += '\n';
        }
    }
    return text;
}

} // namespace reports
