#pragma once

#include <cstdint>

// Moving through the diagram at another scale: which scale a zoom step reaches and where the
// view must stand so the time under the pointer stays under it.
namespace display {

// One division of the diagram's grid.
inline constexpr int kDivisionPixels = 100;

// The scale index steps away from index, held within the table. A positive step zooms in: a
// finer scale, a lower index.
int zoomedScaleIndex(int index, int steps);

// The scroll offset that keeps the time at viewport column pointerX in place when the scale
// changes: that time's nearest column at the new scale (an exact half rounding up) less
// pointerX, held within 0..maxScroll (the new picture's width less the viewport's). Where the
// picture cannot reach (before its start, past its end) the view stops at that end. Exact on
// the scale table; a scale that is not positive leaves the offset as it was, held in range.
std::int64_t anchoredScroll(double oldUsPerPixel, double newUsPerPixel, std::int64_t pointerX,
                            std::int64_t scroll, std::int64_t maxScroll);

} // namespace display
