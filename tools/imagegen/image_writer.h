#pragma once

#include <string>

namespace imagegen {

// Writes the three backgrounds, the seven icons and the connection dialog's picture as 24-bit
// BMP files into folder, creating it when needed. Returns an empty text on success, else what
// went wrong.
std::string writeAllImages(const std::string& folder);

} // namespace imagegen
