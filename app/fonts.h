#pragma once

#include <QFont>

// The program's fonts. Where Verdana, MS Sans Serif or Lucida Console are not installed the
// font database substitutes DejaVu Sans and DejaVu Sans Mono (see installSubstitutes).
namespace fonts {

void installSubstitutes();

QFont verdana(int pixelHeight = 11, bool bold = false);
QFont msSansSerif(int pixelHeight = 11);
QFont lucidaConsole(int pixelHeight = 11);

} // namespace fonts
