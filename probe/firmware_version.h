#pragma once

#include <optional>
#include <string>
#include <vector>

namespace probe {

// The firmware version in a "W" reply: the text strictly between the first "{" and the first
// "}" of line 0, as text to show (UTF-8, control characters escaped: text::cp1252ToVisibleText). No
// value when the reply holds no complete frame, a case the caller reports as a probe that answered
// without data, in this text.
std::optional<std::string> firmwareVersion(const std::vector<std::string>& lines);
inline constexpr char kNoDataText[] = "ERROR : La sonda respondió sin datos";

} // namespace probe
