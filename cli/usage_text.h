#pragma once

#include <string>

namespace cli {

// The usage text that --help prints and wrong usage shows.
std::string usageText();

} // namespace cli
