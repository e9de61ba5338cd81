#pragma once

#include <string>

namespace reports {

// Fill put in front of Text Count - 1 times, then the last Width characters of that (all of it
// when shorter, nothing when Width is 0 or less). Characters are UTF-8 code points. With a
// one-blank fill and Count == Width a number is right-aligned in a column of Width characters;
// a longer text keeps only its last Width characters.
std::string PadLeft(const std::string& Text, const std::string& Fill, int Count, int Width);

// Characters (UTF-8 code points) in a text.
int charCount(const std::string& text);

} // namespace reports
