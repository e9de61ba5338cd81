#pragma once

#include "capture/channel_data.h"

#include <QByteArray>

#include <cstdint>

namespace cli {

// The columns written of a picture too wide to write whole: what the window shows at once.
inline constexpr std::int64_t kPngVisibleWidth = 1600;

struct DiagramPng {
    QByteArray png;
    std::int64_t pictureWidth = 0;
    // The widest picture written whole.
    std::int64_t wholeWidthBound = 0;
    // The picture was wider than the copy bound; only its first kPngVisibleWidth columns.
    bool limited = false;
};

// The timing diagram as "Redibujar" draws it at the scale index (backgrounds read from
// ./images), through the same render code and width bound as the clipboard copy, as PNG.
// Throws FileError when a background cannot be read. It lives in the PNG renderer library
// (cli/png_renderer_entry.h), the only part of the tool on Qt Gui.
DiagramPng renderDiagramPng(const capture::Channels& channels, int scaleIndex);

} // namespace cli
