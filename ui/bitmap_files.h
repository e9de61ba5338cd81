#pragma once

#include <QImage>
#include <QString>

// The bitmaps (backgrounds and icons) are read at every use; nothing is cached. Each is looked
// for in ./images below the working directory, then in images beside the program, then in the
// installed data folder (places::bitmapFolders).
namespace ui {

// The path the bitmap is read from: the first of those folders that holds it, else
// "./images/<fileName>", in the system's native separators.
QString bitmapPath(const QString& fileName);

// Reads a bitmap; throws std::runtime_error("Cannot open file <path>").
QImage loadBitmap(const QString& fileName);

} // namespace ui
