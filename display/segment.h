#pragma once

#include "capture/rgb.h"

#include <cstdint>

namespace display {

using capture::Rgb;

// How a segment sets pixels: a solid or dashed line that includes its start and excludes its
// end (so joined lines leave no gap and set no pixel twice), or the single pixel at its start.
enum class Stroke { Solid, Dashed, Pixel };

// One drawing step of the picture, in logical pixel coordinates (y grows downward).
struct Segment {
    std::int64_t x0 = 0;
    std::int64_t y0 = 0;
    std::int64_t x1 = 0;
    std::int64_t y1 = 0;
    Rgb color;
    Stroke stroke = Stroke::Solid;

    bool operator==(const Segment&) const = default;
};

// A rectangle of the logical picture: columns [x, x + width), rows [y, y + height).
struct PixelRect {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;

    bool operator==(const PixelRect&) const = default;
    std::int64_t right() const { return x + width; }
    std::int64_t bottom() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
};

// The rectangle both cover; an empty one, at the larger of the two corners, when they do not
// overlap.
PixelRect intersected(const PixelRect& a, const PixelRect& b);

} // namespace display
