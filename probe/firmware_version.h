#pragma once

#include <optional>
#include <string>
#include <vector>

namespace probe {

// The firmware version in a "W" reply: the text strictly between the first "{" and the first
// "}" of line 0, in UTF-8. No value when the reply holds no complete frame, a case the caller
// reports as a probe that answered without data, in this text.
std::optional<std::string> firmwareVersion(const std::vector<std::string>& lines);
inline constexpr char kNoDataText[] = "ERROR : La sonda respondió sin datos";

} // namespace probe
