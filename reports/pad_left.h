#pragma once

#include <string>

namespace reports {

// fill put in front of text count - 1 times, then the last width characters of that (all of it
// when shorter, nothing when width is 0 or less). Characters are UTF-8 code points. With a
// one-blank fill and count == width a number is right-aligned in a column of width characters;
// a longer text keeps only its last width characters.
std::string padLeft(const std::string& text, const std::string& fill, int count, int width);

// Characters (UTF-8 code points) in a text.
int charCount(const std::string& text);

} // namespace reports
