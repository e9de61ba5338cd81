#pragma once

#include <cstdint>
#include <string>

namespace display {

// Status bar panel text for a pointer position: "12 x 200".
std::string pointerText(std::int64_t x, std::int64_t y);

// Time of pixel column x at usPerPixel, rounded half to even: "2 uS", "2 mS".
std::int64_t pointerUs(std::int64_t x, double usPerPixel);
std::int64_t pointerMs(std::int64_t x, double usPerPixel);
std::string microsecondsText(std::int64_t x, double usPerPixel);
std::string millisecondsText(std::int64_t x, double usPerPixel);

} // namespace display
