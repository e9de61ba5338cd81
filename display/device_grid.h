#pragma once

#include <cstdint>

namespace display {

// How the picture's logical pixels lie on a screen's device pixels at a device pixel ratio, so
// that what is drawn keeps its width wherever it lies. Logical pixel q covers device pixels
// [start(q), start(q + 1)), start(q) = ceil(q * ratio): at 1.5 alternately one and two. A
// pixel that a line sets becomes a square of strokeWidth() = ceil(ratio) device pixels from
// start(q), so any line is that wide along its whole length and its pixels always touch. At
// ratio 1 every mapping is the identity.
class DeviceGrid {
public:
    explicit DeviceGrid(double ratio = 1);

    double ratio() const { return m_ratio; }
    bool identity() const { return m_whole == 1; }
    int strokeWidth() const { return m_strokeWidth; }

    // The first device pixel of logical pixel q.
    std::int64_t start(std::int64_t q) const {
        return m_whole > 0 ? q * m_whole : fractionalStart(q);
    }
    // The logical pixel that covers device pixel v.
    std::int64_t logicalAt(std::int64_t v) const;
    // The pixel under device pixel v of a bitmap drawn at bitmapRatio pixels per logical pixel,
    // its pixel 0 on logical pixel 0: floor(v * bitmapRatio / ratio). For bitmapRatio 1, as
    // logicalAt(v); when bitmapRatio is the device's, v itself.
    std::int64_t bitmapPixelAt(std::int64_t v, int bitmapRatio) const;
    // Whether the bitmap pixel before that one reaches device pixel v when the bitmap's pixels
    // are drawn as a line's are: each a square of ceil(ratio / bitmapRatio) device pixels from
    // where it starts. Only between whole ratios: a one-pixel line of a 1x bitmap at 1.5 is
    // then two device pixels wide wherever it lies, as a trace is.
    bool reachedFromBefore(std::int64_t v, int bitmapRatio) const;
    // The first device pixel of bitmap pixel p.
    std::int64_t bitmapPixelStart(std::int64_t p, int bitmapRatio) const;

private:
    std::int64_t fractionalStart(std::int64_t q) const;

    double m_ratio = 1;
    // The ratio when it is a whole number, for exact and quick arithmetic; else 0.
    int m_whole = 1;
    int m_strokeWidth = 1;
};

} // namespace display
