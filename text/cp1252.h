#pragma once

#include <string>

// Windows-1252, the 8-bit code page of the settings file and the probe's texts.
namespace text {

std::string cp1252ToUtf8(const std::string& bytes);

// The bytes as text to show, in UTF-8: printable characters as the code page has them, and every
// other byte (codes 0 to 31, 127, and the five the code page leaves undefined) as "\xNN" in
// upper-case hexadecimal, so text from outside cannot steer a terminal or hide in a label.
std::string cp1252ToVisibleText(const std::string& bytes);

// Characters outside the code page become "?".
std::string utf8ToCp1252(const std::string& utf8);

} // namespace text
