#include "tools/imagegen/icons.h"

#include "tools/imagegen/pixel_canvas.h"

namespace imagegen {

namespace {

constexpr Rgb kDimGrey{110, 110, 110};
constexpr Rgb kFaintGrey{72, 72, 72};
constexpr Rgb kLampRed{255, 48, 48};
constexpr Rgb kOrange{255, 160, 0};
constexpr Rgb kRisingGreen{96, 255, 96};
constexpr Rgb kFallingRed{255, 110, 110};
constexpr Rgb kViolet{200, 120, 255};

} // namespace

QImage makeIcon(Icon icon) {
    PixelCanvas canvas(kIconSize, kIconSize);
    switch (icon) {
    case Icon::Off: // a dim hollow lamp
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
        canvas.art(0, 0,
                   {
                       ".............",
                       ".............",
                       "......#######",
                       "......#......",
                       "......#......",
                       ".....###.....",
                       "....#####....",
                       "......#......",
                       "......#......",
                       "......#......",
                       "#######......",
                       ".............",
                       ".............",
                   },
                   {{'#', kRisingGreen}});
        break;
    case Icon::Falling: // high, a falling edge with an arrow down, low
        canvas.art(0, 0,
                   {
                       ".............",
                       ".............",
                       "#######......",
                       "......#......",
                       "......#......",
                       "......#......",
                       "....#####....",
                       ".....###.....",
                       "......#......",
                       "......#......",
                       "......#######",
                       ".............",
                       ".............",
                   },
                   {{'#', kFallingRed}});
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
