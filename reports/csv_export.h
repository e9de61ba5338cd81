#pragma once

#include "capture/channel_data.h"

#include <string>

namespace reports {

// The capture as CSV: a header line, then one line per present row of each active channel, in
// channel and row order: channel (1..3), row (0..191), the four counts, the rising and falling
// edge times and the pulse in microseconds, as the values report computes them. "\n" ends
// every line; no field needs quoting.
std::string captureCsv(const capture::Channels& channels);

} // namespace reports
