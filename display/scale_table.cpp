#include "display/scale_table.h"

#include <algorithm>
#include <array>

namespace display {

namespace {
// Row 9 is 35 ms and row 12 writes its unit in lower case: both are the scale list's designed
// texts, shown as they stand.
constexpr std::array<ScaleRow, kScaleCount> kScales{{
    {"50 uS", 0.5},
    {"100 uS", 1},
    {"200 uS", 2},
    {"500 uS", 5},
    {"1 mS", 10},
    {"2 mS", 20},
    {"5 mS", 50},
    {"10 mS", 100},
    {"20 mS", 200},
    {"35 mS", 350},
    {"50 mS", 500},
    {"100 mS", 1000},
    {"200 ms", 2000},
    {"500 mS", 5000},
    {"1 S", 10000},
    {"2 S", 20000},
    {"5 S", 50000},
}};
} // namespace

std::optional<ScaleRow> scaleAt(int index) {
    if (index < 0 || index >= kScaleCount) {
        return std::nullopt;
    }
    return kScales[static_cast<std::size_t>(index)];
}

double usPerPixelAfterSelection(int index, double current) {
    const auto row = scaleAt(index);
    return row ? row->usPerPixel : current;
}

std::optional<int> scaleIndexOf(double usPerPixel) {
    const auto* found = std::find_if(kScales.begin(), kScales.end(), [&](const ScaleRow& row) {
        return row.usPerPixel == usPerPixel;
    });
    if (found == kScales.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - kScales.begin());
}

} // namespace display
