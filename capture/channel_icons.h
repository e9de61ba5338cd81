#pragma once

#include "capture/channel_data.h"

#include <QImage>
#include <QString>

namespace capture {

// The folder the program's bitmaps are read from, below the working directory.
QString ImagePath(const QString& fileName);

// Reads a bitmap from ./images; throws std::runtime_error("Cannot open file <path>").
QImage LoadImageFile(const QString& fileName);

// DrawChannelIcons: stamps the option icons of the three channels into the scale strip,
// reading every icon file from disk at each stamp. A file that cannot be read throws; the
// stamps before it stand and the rest of the pass is not made.
void DrawChannelIcons(QImage& strip, const TChannels& channels);

} // namespace capture
