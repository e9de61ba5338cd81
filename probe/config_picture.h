#pragma once

namespace probe {

// The picture of the connection settings dialog, in ./images below the working directory.
inline constexpr const char* kConfigPictureFile = "IMG_CONEXION.bmp";

} // namespace probe
