#pragma once

#include "display/segment.h"

#include <cstdint>
#include <vector>

namespace display {

// Draws as a canvas would: a pen position, move-to and line-to, each line a solid segment in
// the pen's colour. Lines of no length are left out; they set no pixel and only the pen
// position matters.
class Pen {
public:
    explicit Pen(std::vector<Segment>& out) : m_out(out) {}

    void setColor(Rgb color) { m_color = color; }
    void moveTo(std::int64_t x, std::int64_t y) {
        m_x = x;
        m_y = y;
    }
    void lineTo(std::int64_t x, std::int64_t y);

private:
    std::vector<Segment>& m_out;
    Rgb m_color;
    std::int64_t m_x = 0;
    std::int64_t m_y = 0;
};

} // namespace display
