#pragma once

#include "display/segment.h"

#include <algorithm>
#include <cstdint>
#include <optional>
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

// round(i * minor / major) for i = first, first + 1, ..., an exact half going away from the
// start; 0 <= minor <= major, 0 < major. One division finds the first value; each step after it
// only adds to an error term, the remainder of (2 i minor + major) / (2 major).
class MinorSteps {
public:
    MinorSteps(std::int64_t first, std::int64_t minor, std::int64_t major)
        : m_twoMinor(2 * static_cast<std::uint64_t>(minor)),
          m_carryAt(2 * static_cast<std::uint64_t>(major) - m_twoMinor) {
        __extension__ using Wide = unsigned __int128;
        const Wide num =
            Wide{2} * static_cast<std::uint64_t>(first) * static_cast<std::uint64_t>(minor) +
            static_cast<std::uint64_t>(major);
        const Wide den = Wide{2} * static_cast<std::uint64_t>(major);
        m_offset = static_cast<std::int64_t>(num / den);
        m_error = static_cast<std::uint64_t>(num % den);
    }

    std::int64_t offset() const { return m_offset; }

    // Adding 2 minor carries the remainder past 2 major exactly when it is at least
    // 2 (major - minor); comparing before adding keeps every value below 2^64.
    void next() {
        if (m_error >= m_carryAt) {
            m_error -= m_carryAt;
            ++m_offset;
        } else {
            m_error += m_twoMinor;
        }
    }

private:
    std::uint64_t m_twoMinor = 0;
    std::uint64_t m_carryAt = 0;
    std::uint64_t m_error = 0;
    std::int64_t m_offset = 0;
};

// Step indices i in [0, steps) whose major coordinate start + dir * i lies in [lo, hi). The
// distances are taken in 128 bits: a clip far from the line's start may lie more than 2^63 away.
inline bool stepRange(std::int64_t start, std::int64_t dir, std::int64_t steps, std::int64_t lo,
                      std::int64_t hi, std::int64_t& first, std::int64_t& last) {
    __extension__ using Wide = __int128;
    Wide from = 0;
    Wide to = 0;
    if (dir > 0) {
        from = Wide{lo} - start;
        to = Wide{hi} - 1 - start;
    } else {
        from = Wide{start} - (Wide{hi} - 1);
        to = Wide{start} - lo;
    }
    from = std::max<Wide>(from, 0);
    to = std::min<Wide>(to, steps - 1);
    if (from > to) {
        return false;
    }
    first = static_cast<std::int64_t>(from);
    last = static_cast<std::int64_t>(to);
    return true;
}

// One axis of a line: where it starts, which way it goes, and the clip's [lo, hi) on it.
struct Axis {
    std::int64_t start = 0;
    std::int64_t dir = 1;
    std::int64_t lo = 0;
    std::int64_t hi = 0;
};

// The pixels of a line of `steps` steps along major that moves `rise` along minor, as
// plot(major, minor), for the steps whose major coordinate lies in the clip.
template <typename Plot>
void walkLine(const Axis& major, const Axis& minor, std::int64_t steps, std::int64_t rise,
              bool dashed, Plot&& plot) {
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!stepRange(major.start, major.dir, steps, major.lo, major.hi, first, last)) {
        return;
    }
    std::int64_t at = major.start + major.dir * first;
    MinorSteps offset(first, rise, steps);
    std::int64_t phase = first % kDashPeriod;
    for (std::int64_t i = first; i <= last; ++i, at += major.dir) {
        const std::int64_t m = minor.start + minor.dir * offset.offset();
        if ((!dashed || phase < kDashOn) && m >= minor.lo && m < minor.hi) {
            plot(at, m);
        }
        offset.next();
        if (++phase == kDashPeriod) {
            phase = 0;
        }
    }
}

} // namespace detail

// A straight run of pixels: count pixels from (x, y), each one step of (dx, dy) from the last.
struct PixelRun {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    std::int64_t count = 0;
};

// The pixels that a solid horizontal or vertical segment sets inside clip, in drawing order, as
// one run (of count 0 when there are none), found with a few comparisons. Other segments need
// stepping and have no run.
inline std::optional<PixelRun> axisRun(const Segment& s, const PixelRect& clip) {
    const bool horizontal = s.y0 == s.y1;
    if (s.stroke != Stroke::Solid || (!horizontal && s.x0 != s.x1)) {
        return std::nullopt;
    }
    PixelRun run;
    // Along the line from start to end (excluded), clipped to [lo, hi); across it, at `at`.
    const std::int64_t start = horizontal ? s.x0 : s.y0;
    const std::int64_t end = horizontal ? s.x1 : s.y1;
    const std::int64_t lo = horizontal ? clip.x : clip.y;
    const std::int64_t hi = horizontal ? clip.right() : clip.bottom();
    const std::int64_t at = horizontal ? s.y0 : s.x0;
    if (clip.empty() || start == end || at < (horizontal ? clip.y : clip.x) ||
        at >= (horizontal ? clip.bottom() : clip.right())) {
        return run;
    }
    const std::int64_t dir = end > start ? 1 : -1;
    const std::int64_t first = dir > 0 ? std::max(start, lo) : std::min(start, hi - 1);
    const std::int64_t last = dir > 0 ? std::min(end - 1, hi - 1) : std::max(end + 1, lo);
    if (dir > 0 ? last < first : last > first) {
        return run;
    }
    run.count = (last - first) * dir + 1;
    run.x = horizontal ? first : at;
    run.y = horizontal ? at : first;
    run.dx = horizontal ? dir : 0;
    run.dy = horizontal ? 0 : dir;
    return run;
}

// Calls plot(x, y) for each pixel that the segment sets inside clip, and only for those; the
// work is bounded by the clip's size, never by the segment's length. The rule is pure, so any
// two rectangles agree on the pixels they share. Any 64-bit coordinates will do as long as
// x1 - x0, y1 - y0 and the clip's right and bottom fit in 64 bits too.
//
// A line from A to B takes n = max(|dx|, |dy|) steps, pixels i = 0 .. n - 1 (B excluded, and a
// line of no length sets nothing). Step i moves i along the major axis and
// round(i * minor / major) along the other, an exact half going away from A.
template <typename Plot> void forEachPixel(const Segment& s, const PixelRect& clip, Plot&& plot) {
    if (clip.empty()) {
        return;
    }
    if (s.stroke == Stroke::Pixel) {
        if (s.x0 >= clip.x && s.x0 < clip.right() && s.y0 >= clip.y && s.y0 < clip.bottom()) {
            plot(s.x0, s.y0);
        }
        return;
    }
    if (const std::optional<PixelRun> run = axisRun(s, clip)) {
        // A solid flat line, most of a trace: nothing to step.
        for (std::int64_t i = 0; i < run->count; ++i) {
            plot(run->x + i * run->dx, run->y + i * run->dy);
        }
        return;
    }
    const std::int64_t dx = s.x1 - s.x0;
    const std::int64_t dy = s.y1 - s.y0;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const detail::Axis xAxis{s.x0, dx < 0 ? -1 : 1, clip.x, clip.right()};
    const detail::Axis yAxis{s.y0, dy < 0 ? -1 : 1, clip.y, clip.bottom()};
    const bool dashed = s.stroke == Stroke::Dashed;
    if (adx >= ady) {
        if (adx == 0) {
            return;
        }
        detail::walkLine(xAxis, yAxis, adx, ady, dashed,
                         [&](std::int64_t x, std::int64_t y) { plot(x, y); });
    } else {
        detail::walkLine(yAxis, xAxis, ady, adx, dashed,
                         [&](std::int64_t y, std::int64_t x) { plot(x, y); });
    }
}

// The same pixels as a list, in drawing order.
std::vector<Pixel> segmentPixels(const Segment& s, const PixelRect& clip);

} // namespace display
