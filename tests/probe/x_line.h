#pragma once

#include <string>

// An "X" reply line as the probe stores it: "{", five unread columns, then the rising half
// (channel digit, overflow count, tick count) and the falling half, each field padded or cut to
// its width (1, 5 and 5 characters) so any text, a malformed one too, lands in its columns.
inline std::string xLine(const std::string& risingDigit, const std::string& risingOverflows,
                         const std::string& risingTicks, const std::string& fallingDigit,
                         const std::string& fallingOverflows, const std::string& fallingTime) {
    const auto pad = [](const std::string& s, std::size_t width) {
        return (s + std::string(width, ' ')).substr(0, width);
    };
    return "{00001" + pad(risingDigit, 1) + " " + pad(risingOverflows, 5) + " " +
           pad(risingTicks, 5) + " " + pad(fallingDigit, 1) + " " + pad(fallingOverflows, 5) + " " +
           pad(fallingTime, 5) + "}";
}
