#pragma once

#include "capture/channel_data.h"
#include "rules/ratio.h"

#include <string>

// A first rules file from a good capture, for the engineer to edit.
namespace rules {

// For each active channel with a whole period: its period, high and low, each from the least
// to the greatest instance observed, widened by marginPercent of it (0 to 100) outwards to whole
// ticks, so the capture it came from passes every rule. TOML, in docs/rules.md's form.
std::string rulesFromCapture(const capture::Channels& channels, const Ratio& marginPercent);

} // namespace rules
