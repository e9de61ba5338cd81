#pragma once

#include "compare/comparison.h"

#include <optional>
#include <string>

// The comparison's settings as the settings file keeps them, in the command line's words.
namespace compare {

// "best", "none", "first", "channel " and the channel's number, 1 to 3, or "offset " and the
// microseconds ("offset -12.4").
std::string alignmentKey(const Alignment& alignment);
// The alignment of one of those texts exactly; none for any other.
std::optional<Alignment> alignmentFromKey(const std::string& key);

// The alignment a settings file gives. It is stored as "Alignment"; files of earlier versions
// hold "Align" instead, which every "Aceptar" of the comparison's options wrote whatever was
// changed, so its "first" (the default of those versions) tells no choice and reads as the
// best alignment; its other values are kept. A text that reads as no alignment gives the
// default, as does a file with neither.
Alignment storedAlignment(const std::string& alignment, const std::string& earlierAlign);

// An offset as typed: microseconds with one decimal at most, of either sign ("12", "-0.6"), to
// the nearest tick (0.2 us; halves away from zero); none for any other text.
std::optional<std::int64_t> offsetTicksFromText(const std::string& text);

// The tolerance in microseconds as toleranceFromText reads it back: "0", "20", "0.4".
std::string toleranceKey(std::int64_t toleranceTenthsUs);

} // namespace compare
