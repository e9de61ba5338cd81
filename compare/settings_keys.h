#pragma once

#include "compare/comparison.h"

#include <optional>
#include <string>

// The comparison's settings as the settings file keeps them, in the command line's words.
namespace compare {

// "none", "first", or "channel " and the channel's number, 1 to 3.
std::string alignmentKey(const Alignment& alignment);
// The alignment of one of those texts exactly; none for any other.
std::optional<Alignment> alignmentFromKey(const std::string& key);

// The tolerance in microseconds as toleranceFromText reads it back: "0", "20", "0.4".
std::string toleranceKey(std::int64_t toleranceTenthsUs);

} // namespace compare
