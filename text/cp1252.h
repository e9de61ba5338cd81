#pragma once

#include <string>

// Windows-1252, the 8-bit code page of the settings file and the probe's texts.
namespace text {

std::string cp1252ToUtf8(const std::string& bytes);

// Characters outside the code page become "?".
std::string utf8ToCp1252(const std::string& utf8);

} // namespace text
