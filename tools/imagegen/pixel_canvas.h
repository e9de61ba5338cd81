#pragma once

#include "tools/imagegen/image_layout.h"

#include <QImage>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace imagegen {

// Pixel-exact drawing on an RGB image: plain pixel writes, no antialiasing, no fonts, so the
// same calls always give the same bytes.
class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    void fill(int x, int y, int width, int height, Rgb colour);
    void hline(int y, Rgb colour) { fill(0, y, m_image.width(), 1, colour); }
    void vline(int x, Rgb colour) { fill(x, 0, 1, m_image.height(), colour); }

    // Draws rows of text art with its top-left corner at (x, y): each character names a
    // colour through the palette; characters not in it leave the pixel alone.
    void art(int x, int y, std::initializer_list<std::string_view> rows,
             std::initializer_list<std::pair<char, Rgb>> palette);

    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace imagegen
