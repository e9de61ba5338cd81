#pragma once

#include <QImage>
#include <QString>

// The bitmaps (backgrounds and icons), each looked for in ./images below the working directory,
// then in images beside the program, then in the installed data folder (places::bitmapFolders).
// A file is decoded once and the picture kept while the file stays the same on disk (its
// identity, size, modification and change times): a redraw and a row of icons reuse it, and a
// file changed, replaced or removed is read again at its next use.
namespace ui {

// The path the bitmap is read from: the first of those folders that holds it, else
// "./images/<fileName>", in the system's native separators.
QString bitmapPath(const QString& fileName);

// Reads a bitmap; throws std::runtime_error("Cannot open file <path>") when its 1x file cannot
// be read. For a screen of devicePixelRatio 2 or more, the 2x file beside it is read instead
// when there is one of twice the 1x size; the image then has a devicePixelRatio of 2, and its
// deviceIndependentSize() is the 1x size.
QImage loadBitmap(const QString& fileName, qreal devicePixelRatio = 1);

} // namespace ui
