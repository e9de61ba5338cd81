#pragma once

namespace display {

// The bitmaps a redraw reloads, by their names in ./images below the working directory.
inline constexpr const char* kScaleStripFile = "IMG_ESCALA.bmp";
inline constexpr const char* kBackgroundFile = "IMG_CRONOGRAMA.bmp";
inline constexpr const char* kTileFile = "IMG_SECCION.bmp";

} // namespace display
