#pragma once

#include <optional>
#include <string_view>

namespace display {

// One entry of the scale list: its text as shown and its time per pixel column.
// One division is 100 pixels, so usPerPixel is the time per division over 100.
struct ScaleRow {
    std::string_view text;
    double usPerPixel = 0;
};

inline constexpr int kScaleCount = 17;
inline constexpr int kDefaultScaleIndex = 9;

// The row at index 0..16; anything else is no selection.
std::optional<ScaleRow> scaleAt(int index);

// The usPerPixel that selecting index gives, or current when index selects nothing
// (scaleChosen keeps the old value then).
double usPerPixelAfterSelection(int index, double current);

// The index of the row whose usPerPixel this is; none for any other value.
std::optional<int> scaleIndexOf(double usPerPixel);

} // namespace display
