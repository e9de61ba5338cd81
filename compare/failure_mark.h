#pragma once

#include "capture/capture_marks.h"
#include "compare/comparison.h"

#include <optional>

namespace compare {

// The comparison's earliest difference that has a place in the current capture (the first
// failure in time), as a mark there:
// named "diferencia", its note the channel and what differs ("Canal1: flanco de subida
// desplazado"). None when the captures do not differ, or no difference has a time (only a
// channel's options differ).
std::optional<capture::CaptureMark> firstFailureMark(const Comparison& comparison);

} // namespace compare
