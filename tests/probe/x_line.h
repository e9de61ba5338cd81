#pragma once

#include <string>

// An "X" reply line as the probe stores it: "{", five unread columns, then the rising half
// (channel digit, overflow count, tick count) and the falling half, each field padded or cut to
// its width (1, 5 and 5 characters) so any text, a malformed one too, lands in its columns.
inline std::string xLine(const std::string& riseDigit, const std::string& riseRtcc,
                         const std::string& riseTime, const std::string& fallDigit,
                         const std::string& fallRtcc, const std::string& fallTime) {
    const auto pad = [](const std::string& s, std::size_t width) {
        return (s + std::string(width, ' ')).substr(0, width);
    };
    return "{00001" + pad(riseDigit, 1) + " " + pad(riseRtcc, 5) + " " + pad(riseTime, 5) + " " +
           pad(fallDigit, 1) + " " + pad(fallRtcc, 5) + " " + pad(fallTime, 5) + "}";
}
