#pragma once

#include <QImage>

#include <array>

namespace imagegen {

// The sizes the application icon is drawn at, in pixels, for the icon theme's fixed-size
// folders.
inline constexpr std::array<int, 6> kAppIconSizes{16, 32, 48, 64, 128, 256};

// The application icon: three channels' square waves in their trace colours on the message
// line's dark blue, a rounded square with a transparent outside. Drawn for each size with whole
// pixels, so every build writes the same bytes and small sizes stay sharp.
QImage makeAppIcon(int size);

} // namespace imagegen
