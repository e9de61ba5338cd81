#pragma once

#include "capture/capture_marks.h"
#include "decode/annotation.h"
#include "display/pointer_pulse.h"

#include <QString>

namespace app {

// The diagram's tip at picture point (x, y) of what is drawn: the mark near it, the pulse under it
// with its figures and nearest edge, the timing rules it breaks there and the decoded
// annotations at its time (decoded may be null); empty over nothing.
QString pointerTip(const display::DrawnTraces& drawn, const capture::CaptureMarks& marks,
                   const decode::Decoded* decoded, int x, int y);

} // namespace app
