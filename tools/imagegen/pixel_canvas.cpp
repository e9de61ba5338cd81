/*
 * Paints by writing single pixels into an image that starts out black. Calls in 1x coordinates are
 * multiplied by the scale and end in fillFine, which does the clipping and the writing; text art
 * goes the same way, one character at a time.
 */
#include "tools/imagegen/pixel_canvas.h"

#include <algorithm>

namespace imagegen {

namespace {

QRgb toQRgb(Rgb colour) {
    return qRgb(colour.r, colour.g, colour.b);
}

} // namespace

PixelCanvas::PixelCanvas(int width, int height, int scale)
    : m_scale(scale), m_image(width * scale, height * scale, QImage::Format_RGB32) {
    m_image.fill(toQRgb(kBlack));
}

void PixelCanvas::fill(int x, int y, int width, int height, Rgb colour) {
    fillFine(x * m_scale, y * m_scale, width * m_scale, height * m_scale, colour);
}

void PixelCanvas::fillFine(int x, int y, int width, int height, Rgb colour) {
    // The rectangle is cut to the image first, so setPixel gets valid positions only. With x = -2
    // and width 5 on a wide enough image, columns 0 to 2 are filled; an empty or outside rectangle
    // draws nothing.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, m_image.width());
    const int bottom = std::min(y + height, m_image.height());
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            m_image.setPixel(column, row, toQRgb(colour));
        }
    }
}

void PixelCanvas::art(int x, int y, std::initializer_list<std::string_view> rows,
                      std::initializer_list<std::pair<char, Rgb>> palette) {
    int row = y;
    for (const std::string_view line : rows) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto found = std::find_if(palette.begin(), palette.end(), [&](const auto& entry) {
                return entry.first == line[i];
            });
            if (found != palette.end()) {
                fill(x + static_cast<int>(i), row, 1, 1, found->second);
            }
        }
        ++row;
    }
}

} // namespace imagegen
