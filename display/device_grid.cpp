#include "display/device_grid.h"

#include <algorithm>
#include <cmath>

namespace display {

namespace {
// Ratios such as 1.1 are not exact in binary: products that should be whole numbers come out a
// hair above or below them. Device coordinates stay far below a million, so this is far above
// that error and far below a pixel.
constexpr double kSlack = 1e-9;

// a / b rounded down, b > 0.
std::int64_t floorDivision(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return q * b > a ? q - 1 : q;
}
} // namespace

DeviceGrid::DeviceGrid(double ratio)
    : m_ratio(ratio > 0 ? ratio : 1),
      m_whole(m_ratio >= 1 && m_ratio == std::floor(m_ratio) ? static_cast<int>(m_ratio) : 0),
      m_strokeWidth(std::max(1, static_cast<int>(std::ceil(m_ratio - kSlack)))) {}

std::int64_t DeviceGrid::fractionalStart(std::int64_t q) const {
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(q) * m_ratio - kSlack));
}

std::int64_t DeviceGrid::logicalAt(std::int64_t v) const {
    return bitmapPixelAt(v, 1);
}

std::int64_t DeviceGrid::bitmapPixelAt(std::int64_t v, int bitmapRatio) const {
    if (m_whole > 0) {
        return m_whole == bitmapRatio ? v : floorDivision(v * bitmapRatio, m_whole);
    }
    return static_cast<std::int64_t>(
        std::floor(static_cast<double>(v) * bitmapRatio / m_ratio + kSlack));
}

bool DeviceGrid::reachedFromBefore(std::int64_t v, int bitmapRatio) const {
    if (m_whole > 0 && m_whole % bitmapRatio == 0) {
        return false; // each bitmap pixel covers whole squares of a line's width
    }
    const std::int64_t before = bitmapPixelAt(v, bitmapRatio) - 1;
    return bitmapPixelStart(before, bitmapRatio) + DeviceGrid(m_ratio / bitmapRatio).strokeWidth() >
           v;
}

std::int64_t DeviceGrid::bitmapPixelStart(std::int64_t p, int bitmapRatio) const {
    return DeviceGrid(m_ratio / bitmapRatio).start(p);
}

} // namespace display
