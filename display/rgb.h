#pragma once

#include <cstdint>

namespace display {

// A plain colour, so core rules can name colours without Qt.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
// Every message of the measuring tool is logged in this pale pink.
inline constexpr Rgb kMeasureLogColor{255, 225, 240};

} // namespace display
