#pragma once

#include "capture/channel_data.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace probe {

// The three channels' optionsByte as a "C" reply gives them, channel 1 first.
using ConfigBytes = std::array<std::uint8_t, capture::kChannelCount>;

// Reads the first line of a "C" reply: columns 3–5, 7–9 and 11–13 hold optionsByte + 1 of
// channels 1 to 3 in decimal. All three fields are read before anything is returned, so a bad
// reply changes nothing. Throws ReplyError: "List index out of bounds (0)" when the reply holds
// no line, "'<field>' is not a valid integer value" for a field that is not a whole number.
ConfigBytes parseConfigReply(const std::vector<std::string>& lines);

// Sets each channel's optionsByte and its five flags from it.
void applyConfigBytes(capture::Channels& channels, const ConfigBytes& bytes);

} // namespace probe
