#pragma once

#include "capture/capture_file.h"
#include "capture/capture_marks.h"
#include "capture/channel_data.h"

#include <string>

namespace reports {

// The capture file that "Recuperar" and show read, with the marks.
inline std::string savedCaptureText(const capture::Channels& channels,
                                    const capture::CaptureMarks& marks) {
    return capture::captureFileText(channels, marks);
}

} // namespace reports
