#include "probe/firmware_version.h"

#include "text/cp1252.h"

namespace probe {

std::optional<std::string> firmwareVersion(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return std::nullopt;
    }
    const std::string& line = lines.front();
    const std::size_t open = line.find('{');
    const std::size_t close = line.find('}');
    // Only the first of each brace counts, so "}{1.2}" gives no value although a frame follows.
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return std::nullopt;
    }
    // "{}" gives an empty string, which still counts as a value.
    return text::cp1252ToVisibleText(line.substr(open + 1, close - open - 1));
}

} // namespace probe
