#pragma once

namespace display {

// The bitmaps a redraw reloads, relative to the working directory.
inline constexpr const char* kScaleStripFile = "images/IMG_ESCALA.bmp";
inline constexpr const char* kBackgroundFile = "images/IMG_CRONOGRAMA.bmp";
inline constexpr const char* kTileFile = "images/IMG_SECCION.bmp";

} // namespace display
