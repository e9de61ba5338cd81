#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QImage>

namespace ui {

// The program's bitmaps are uncompressed 24-bit BMP files. This decodes that kind (a
// BITMAPINFOHEADER or a later header, one plane, 24 bits, no compression, rows bottom-up or
// top-down) straight into a Format_RGB32 image, the same pixels and resolution Qt's reader gives,
// without going through Qt's image readers, whose first use looks for image format plugins. Any
// other file, or one whose header does not fit its size, gives a null image; the caller then
// reads it with Qt.
QImage decodeUncompressedBmp(const QByteArray& file);
// The same from a file open for reading, its pixels read a few rows at a time.
QImage decodeUncompressedBmp(QIODevice& in);

} // namespace ui
