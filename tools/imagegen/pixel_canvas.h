#pragma once

#include "tools/imagegen/image_layout.h"

#include <QImage>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace imagegen {

// Pixel-exact drawing on an RGB image: plain pixel writes, no antialiasing, no fonts, so the
// same calls always give the same bytes. Coordinates are those of the 1x bitmap; a canvas of
// scale 2 is twice as wide and high, and every 1x pixel covers a square of 2 x 2 of its own.
class PixelCanvas {
public:
    PixelCanvas(int width, int height, int scale = 1);

    int scale() const { return m_scale; }

    void fill(int x, int y, int width, int height, Rgb colour);
    void hline(int y, Rgb colour) { fill(0, y, m_image.width() / m_scale, 1, colour); }
    void vline(int x, Rgb colour) { fill(x, 0, 1, m_image.height() / m_scale, colour); }
    // Fills in the canvas's own pixels, for what is drawn finer than the 1x grid.
    void fillFine(int x, int y, int width, int height, Rgb colour);

    // Draws rows of text art with its top-left corner at (x, y): each character names a
    // colour through the palette; characters not in it leave the pixel alone. Each character
    // is one 1x pixel.
    void art(int x, int y, std::initializer_list<std::string_view> rows,
             std::initializer_list<std::pair<char, Rgb>> palette);

    const QImage& image() const { return m_image; }

private:
    int m_scale = 1;
    QImage m_image;
};

} // namespace imagegen
