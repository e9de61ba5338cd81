#pragma once

#include "vcd/vcd_reader.h"

#include <string>
#include <vector>

namespace vcd {

// The signals a mapping dialog proposes for a dump whose 1-bit signals and bits are names: the
// choice remembered for the file, channel by channel, where that signal is still there; for a
// file with nothing remembered, the signals named Canal1..Canal3 (this program's own export)
// where there is one of each. Empty means "ninguna".
SignalMap proposedMap(const std::vector<std::string>& names, const SignalMap& remembered);

} // namespace vcd
