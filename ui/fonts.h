#pragma once

#include <QFont>

// The program's fonts. Where Verdana, MS Sans Serif or Lucida Console are not installed the font
// database substitutes DejaVu Sans and DejaVu Sans Mono (see installFontSubstitutes).
namespace ui {

void installFontSubstitutes();

QFont verdanaFont(int pixelHeight = 11, bool bold = false);
// The dialogs' font.
QFont msSansSerifFont(int pixelHeight = 11);
// Fixed pitch, so columns of text line up.
QFont lucidaConsoleFont(int pixelHeight = 11);

} // namespace ui
