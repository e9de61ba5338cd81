#include "display/measure_mark.h"

namespace display {

namespace {
Segment line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    return Segment{x0, y0, x1, y1, kMarkColor, Stroke::Solid};
}
} // namespace

std::vector<Segment> markSegments(const MeasureMark& mark) {
    const std::int64_t x = mark.x;
    const std::int64_t y = mark.y;
    if (mark.kind == MeasureMark::Kind::Span) {
        return {Segment{x, y, mark.x2, y, kMarkColor, Stroke::Dashed}};
    }
    // The centre pixel, then four corner brackets of an 11 x 11 square, each a move and two
    // lines; the end of each second line is left out like any line's end.
    return {
        Segment{x, y, x, y, kMarkColor, Stroke::Pixel},
        line(x - 5, y - 3, x - 5, y - 5),
        line(x - 5, y - 5, x - 3, y - 5),
        line(x - 5, y + 3, x - 5, y + 5),
        line(x - 5, y + 5, x - 3, y + 5),
        line(x + 3, y - 5, x + 5, y - 5),
        line(x + 5, y - 5, x + 5, y - 3),
        line(x + 5, y + 3, x + 5, y + 5),
        line(x + 5, y + 5, x + 3, y + 5),
    };
}

} // namespace display
