#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Fixed-column fields of 8-bit text lines (the probe's replies) and the numbers in them.
namespace text {

// Columns first..first+width-1 (1-based) of line; a field running past the end is cut short,
// down to nothing.
std::string copyField(const std::string& line, std::size_t first, std::size_t width);

// The text without blanks and control characters (codes up to 32) at either end.
std::string stripField(const std::string& text);

// A signed decimal integer as the probe's texts were always read: an optional sign, then
// decimal digits only, within 32 bits. Anything else (the empty text too) has no value.
std::optional<std::int32_t> strToInt(const std::string& text);

// "'<text>' is not a valid integer value", the text shown in UTF-8.
std::string invalidIntegerMessage(const std::string& text);

} // namespace text
