#pragma once

#include "display/segment.h"

#include <cstdint>
#include <vector>

namespace display {

// The colour of every measuring mark.
inline constexpr Rgb kMarkColor{255, 0, 0};

// A measuring mark kept on the picture until the next redraw: a point mark at (x, y)
// (DrawMeasureMarker) or the dashed line from (x, y) to (x2, y) (DrawMeasureSpan).
struct MeasureMark {
    enum class Kind { Marker, Span };
    Kind kind = Kind::Marker;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t x2 = 0;

    bool operator==(const MeasureMark&) const = default;
};

// The red segments a mark draws, in drawing order.
std::vector<Segment> markSegments(const MeasureMark& mark);

} // namespace display
