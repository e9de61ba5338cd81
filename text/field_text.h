#pragma once

#include <cstddef>
#include <string>

// Fixed-column fields of 8-bit text lines (the probe's replies); their numbers are read with
// replyInteger (text/integers.h).
namespace text {

// Columns first..first+width-1 (1-based) of line; a field running past the end is cut short,
// down to nothing.
std::string copyField(const std::string& line, std::size_t first, std::size_t width);

// The text without blanks and control characters (codes up to 32) at either end.
std::string stripField(const std::string& text);

// The field at columns first..first+width-1, stripped: the way every field of a reply is read.
std::string strippedField(const std::string& line, std::size_t first, std::size_t width);

// "'<text>' is not a valid integer value", the text shown in UTF-8.
std::string invalidIntegerMessage(const std::string& text);

} // namespace text
