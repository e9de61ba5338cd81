#pragma once

#include "display/segment.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace display {

// Dashed lines: 18 pixels on, 6 off, counted from the line's start.
inline constexpr std::int64_t kDashOn = 18;
inline constexpr std::int64_t kDashPeriod = 24;

struct Pixel {
    std::int64_t x = 0;
    std::int64_t y = 0;

    bool operator==(const Pixel&) const = default;
};

namespace detail {
__extension__ using Wide = __int128;

// round(i * minor / major) with an exact half going away from the start; major > 0.
inline std::int64_t minorOffset(std::int64_t i, std::int64_t minor, std::int64_t major) {
    const Wide num = Wide{2} * i * minor + major;
    return static_cast<std::int64_t>(num / (Wide{2} * major));
}

// Step indices i in [0, steps) whose major coordinate start + dir * i lies in [lo, hi).
inline bool stepRange(std::int64_t start, std::int64_t dir, std::int64_t steps, std::int64_t lo,
                      std::int64_t hi, std::int64_t& first, std::int64_t& last) {
    if (dir > 0) {
        first = lo - start;
        last = hi - 1 - start;
    } else {
        first = start - (hi - 1);
        last = start - lo;
    }
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, steps - 1);
    return first <= last;
}
} // namespace detail

// Calls plot(x, y) for each pixel that the segment sets inside clip, and only for those; the
// work is bounded by the clip's size, never by the segment's length. The rule is pure, so any
// two rectangles agree on the pixels they share.
//
// A line from A to B takes n = max(|dx|, |dy|) steps, pixels i = 0 .. n - 1 (B excluded, and a
// line of no length sets nothing). Step i moves i along the major axis and
// round(i * minor / major) along the other, an exact half going away from A.
template <typename Plot> void forEachPixel(const Segment& s, const PixelRect& clip, Plot&& plot) {
    if (clip.empty()) {
        return;
    }
    const auto inside = [&](std::int64_t x, std::int64_t y) {
        return x >= clip.x && x < clip.right() && y >= clip.y && y < clip.bottom();
    };
    if (s.stroke == Stroke::Pixel) {
        if (inside(s.x0, s.y0)) {
            plot(s.x0, s.y0);
        }
        return;
    }
    const std::int64_t dx = s.x1 - s.x0;
    const std::int64_t dy = s.y1 - s.y0;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const std::int64_t sx = dx < 0 ? -1 : 1;
    const std::int64_t sy = dy < 0 ? -1 : 1;
    const bool xMajor = adx >= ady;
    const std::int64_t steps = xMajor ? adx : ady;
    if (steps == 0) {
        return;
    }
    std::int64_t first = 0;
    std::int64_t last = 0;
    const bool any = xMajor
                         ? detail::stepRange(s.x0, sx, steps, clip.x, clip.right(), first, last)
                         : detail::stepRange(s.y0, sy, steps, clip.y, clip.bottom(), first, last);
    if (!any) {
        return;
    }
    for (std::int64_t i = first; i <= last; ++i) {
        if (s.stroke == Stroke::Dashed && i % kDashPeriod >= kDashOn) {
            continue;
        }
        const std::int64_t x =
            xMajor ? s.x0 + sx * i : s.x0 + sx * detail::minorOffset(i, adx, ady);
        const std::int64_t y =
            xMajor ? s.y0 + sy * detail::minorOffset(i, ady, adx) : s.y0 + sy * i;
        if (inside(x, y)) {
            plot(x, y);
        }
    }
}

// The same pixels as a list, in drawing order.
std::vector<Pixel> segmentPixels(const Segment& s, const PixelRect& clip);

} // namespace display
