/*
 * Appends a solid segment for a line with length, then moves the pen to its end.
 */
#include "display/pen.h"

namespace display {

void Pen::lineTo(std::int64_t x, std::int64_t y) {
    if (x != m_x || y != m_y) {
        m_out.push_back(Segment{m_x, m_y, x, y, m_color, Stroke::Solid});
    }
    moveTo(x, y);
}

} // namespace display
