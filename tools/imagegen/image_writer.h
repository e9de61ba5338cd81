#pragma once

#include <string>

namespace imagegen {

// Writes the three backgrounds, the seven icons and the connection dialog's picture as 24-bit
// BMP files into folder, creating it when needed: each at its own size and, named with "@2x",
// at twice it. Returns an empty text on success, else what
// went wrong.
std::string writeAllImages(const std::string& folder);

// Writes the application icon at each of kAppIconSizes as folder/<N>x<N>/apps/quonstrel.png,
// the layout of an icon theme (share/icons/hicolor). Returns what went wrong, or empty text.
std::string writeAppIcons(const std::string& folder);

} // namespace imagegen
