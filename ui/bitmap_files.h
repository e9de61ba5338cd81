#pragma once

#include <QImage>
#include <QString>

// The bitmaps (backgrounds and icons) are read from the folder images below the working
// directory at every use; nothing is cached.
namespace ui {

// "./images/<fileName>", in the platform's separators.
QString bitmapPath(const QString& fileName);

// Reads a bitmap from ./images; throws std::runtime_error("Cannot open file <path>").
QImage loadBitmap(const QString& fileName);

} // namespace ui
