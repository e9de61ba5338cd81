#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

#include <map>

// How wide the lines of one colour are drawn in a picture of device pixels. A horizontal line
// crosses each column as a short run of the colour, a vertical one each row; runs longer than
// maxWidth are lines along that column or row and are not counted. Each width seen, with how
// many runs had it: a picture whose lines keep one width has one entry in each map. Runs that
// touch the area's edge may be cut there and are not counted either.
struct StrokeWidths {
    std::map<int, int> horizontal;
    std::map<int, int> vertical;
};

inline StrokeWidths strokeWidths(const QImage& image, const QRect& area, QRgb colour,
                                 int maxWidth = 4) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRect inside = area & rgb.rect();
    const auto is = [&](int x, int y) {
        return (rgb.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    };
    StrokeWidths widths;
    // Walks one column or row; first and last bound it, at(i) tells whether pixel i is colour.
    const auto walk = [maxWidth](std::map<int, int>& into, int first, int last, const auto& at) {
        int run = 0;
        bool cut = true; // the run began at the edge
        for (int i = first; i <= last; ++i) {
            if (at(i)) {
                ++run;
                continue;
            }
            if (run > 0 && run <= maxWidth && !cut) {
                ++into[run];
            }
            run = 0;
            cut = false;
        }
    };
    for (int x = inside.left(); x <= inside.right(); ++x) {
        walk(widths.horizontal, inside.top(), inside.bottom(), [&](int y) { return is(x, y); });
    }
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        walk(widths.vertical, inside.left(), inside.right(), [&](int x) { return is(x, y); });
    }
    return widths;
}
