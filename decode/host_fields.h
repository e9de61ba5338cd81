#pragma once

#include <string>
#include <string_view>
#include <vector>

// The decoder host's line format: one record a line, its fields joined by tabs. A field's own
// backslash, tab, CR and newline travel as \\, \t, \r and \n, so any text a decoder writes
// comes back as it was.
namespace decode {

std::string joinFields(const std::vector<std::string>& fields);
// The fields of one line (without its newline). A backslash before any other character, or
// at the end, stands for itself.
std::vector<std::string> splitFields(std::string_view line);

} // namespace decode
