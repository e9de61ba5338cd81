#pragma once

#include <QFont>

// The program's fonts: the faces its windows were designed in, at their designed pixel sizes.
// Where a designed face is not installed (on Linux it never is) the font database takes the
// installed face whose widths come closest, so the designed layout still holds its texts:
//   Verdana        -> DejaVu Sans (a-z at 11 pixels: 161 pixels, Verdana's advances give 160;
//                     Liberation Sans, with Arial's widths, gives 140)
//   Lucida Console -> DejaVu Sans Mono (the same 0.602 em advance; a sans-serif face too)
//   MS Sans Serif  -> Liberation Sans (Arial's widths)
// scripts/deps.sh installs them; tests/app/fixed_texts_test.cpp measures the texts with them.
namespace ui {

void installFontSubstitutes();

QFont verdanaFont(int pixelHeight = 11, bool bold = false);
// The dialogs' font.
QFont msSansSerifFont(int pixelHeight = 11);
// Fixed pitch, so columns of text line up.
QFont lucidaConsoleFont(int pixelHeight = 11);
// The status bar's face: its designed font is MS Sans Serif 8 pt, whose bitmap glyphs are
// narrower than Arial's at 11 pixels; at 10 pixels the stand-in fills the designed 100-pixel
// panel with "Firmware : " and an 8-character version.
QFont statusBarFont();

} // namespace ui
