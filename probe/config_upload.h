#pragma once

#include "capture/channel_data.h"

#include <cstdint>
#include <string>

namespace probe {

// The options character sent after a channel's digit: optionsByte + 1, modulo 256, so the probe
// never receives a 0.
char optionsCharacter(std::uint8_t configByte);

// "¡Enviado! Channel1=… Channel2=… Channel3=…" with the optionsByte values as they stand, UTF-8.
std::string sentMessage(const capture::Channels& channels);

} // namespace probe
