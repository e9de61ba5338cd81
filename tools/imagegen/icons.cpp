#include "tools/imagegen/icons.h"

#include "tools/imagegen/pixel_canvas.h"

#include <algorithm>
#include <cstdlib>

namespace imagegen {

namespace {

constexpr Rgb kDimGrey{110, 110, 110};
constexpr Rgb kFaintGrey{72, 72, 72};
constexpr Rgb kLampRed{255, 48, 48};
constexpr Rgb kOrange{255, 160, 0};
constexpr Rgb kRisingGreen{96, 255, 96};
constexpr Rgb kFallingRed{255, 110, 110};
constexpr Rgb kViolet{200, 120, 255};

// A lamp's circle at scale 2 and up: the pixels whose centres lie within 5.5 pixels of the
// icon's centre (scaled), and for a ring no nearer than its one-pixel line. Compared as squares
// of twice the distances, in whole numbers.
void circle(PixelCanvas& canvas, bool ring, Rgb colour) {
    const int s = canvas.scale();
    const int span = kIconSize * s;
    const int outer = 11 * s;
    const int inner = 9 * s;
    for (int y = 0; y < span; ++y) {
        for (int x = 0; x < span; ++x) {
            const int dx = 2 * x + 1 - span;
            const int dy = 2 * y + 1 - span;
            const int d = dx * dx + dy * dy;
            if (d <= outer * outer && (!ring || d > inner * inner)) {
                canvas.fillFine(x, y, 1, 1, colour);
            }
        }
    }
}

// An edge icon: the level before the edge from column 0 to 6, the edge in column 6 and the level
// after it from 6 to 12, with an arrowhead on the edge pointing the way it goes, whose last row
// is headRow. The head grows by one pixel of the canvas on each side per row of the canvas, from
// the line's width at its tip to five pixels, so at 1x it has rows of 3 and 5 and at 2x it is
// a smooth triangle.
void edgeIcon(PixelCanvas& canvas, int before, int after, int headRow, Rgb colour) {
    canvas.fill(0, before, 7, 1, colour);
    canvas.fill(6, std::min(before, after), 1, std::abs(after - before) + 1, colour);
    canvas.fill(6, after, 7, 1, colour);
    const int s = canvas.scale();
    const bool up = after < before;
    // The head's widest row, in the canvas's pixels, and the way towards its tip.
    const int base = up ? (headRow + 1) * s - 1 : headRow * s;
    const int towardsTip = up ? -1 : 1;
    for (int i = 0; 2 * i < 4 * s; ++i) {
        canvas.fillFine(4 * s + i, base + towardsTip * i, 5 * s - 2 * i, 1, colour);
    }
}

} // namespace

QImage makeIcon(Icon icon, int scale) {
    PixelCanvas canvas(kIconSize, kIconSize, scale);
    const bool fine = scale > 1;
    switch (icon) {
    case Icon::Off: // a dim hollow lamp
        if (fine) {
            circle(canvas, true, kDimGrey);
            break;
        }
        canvas.art(0, 0,
                   {
                       ".............",
                       "....#####....",
                       "...#.....#...",
                       "..#.......#..",
                       ".#.........#.",
                       ".#.........#.",
                       ".#.........#.",
                       ".#.........#.",
                       ".#.........#.",
                       "..#.......#..",
                       "...#.....#...",
                       "....#####....",
                       ".............",
                   },
                   {{'#', kDimGrey}});
        break;
    case Icon::On: // a lit lamp with a small highlight
        if (fine) {
            circle(canvas, false, kLampRed);
            canvas.fill(4, 4, 2, 1, kWhite);
            canvas.fill(4, 5, 1, 1, kWhite);
            canvas.fillFine(4 * scale, 4 * scale, 1, 1, kLampRed); // a rounded corner
            break;
        }
        canvas.art(0, 0,
                   {
                       ".............",
                       "....#####....",
                       "...#######...",
                       "..#########..",
                       ".###ww######.",
                       ".###w#######.",
                       ".###########.",
                       ".###########.",
                       ".###########.",
                       "..#########..",
                       "...#######...",
                       "....#####....",
                       ".............",
                   },
                   {{'#', kLampRed}, {'w', kWhite}});
        break;
    case Icon::Null: // nothing set: a faint dash
        canvas.fill(4, 6, 5, 1, kFaintGrey);
        break;
    case Icon::Trigger: // a bold T
        canvas.art(0, 0,
                   {
                       ".............",
                       ".............",
                       "..#########..",
                       "..#########..",
                       ".....###.....",
                       ".....###.....",
                       ".....###.....",
                       ".....###.....",
                       ".....###.....",
                       ".....###.....",
                       ".....###.....",
                       ".............",
                       ".............",
                   },
                   {{'#', kOrange}});
        break;
    case Icon::Rising: // low, a rising edge with an arrow up, high
        edgeIcon(canvas, 10, 2, 6, kRisingGreen);
        break;
    case Icon::Falling: // high, a falling edge with an arrow down, low
        edgeIcon(canvas, 2, 10, 6, kFallingRed);
        break;
    case Icon::Invert: // the negation sign
        canvas.art(0, 0,
                   {
                       ".............",
                       ".............",
                       ".............",
                       ".............",
                       ".##########..",
                       ".##########..",
                       ".........##..",
                       ".........##..",
                       ".........##..",
                       ".............",
                       ".............",
                       ".............",
                       ".............",
                   },
                   {{'#', kViolet}});
        break;
    }
    return canvas.image();
}

} // namespace imagegen
