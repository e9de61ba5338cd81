#pragma once

#include <string>

// The folder of the built programs and their ./images: QUONSTREL_BIN_DIR when set, else the
// build's bin folder.
std::string binFolder();
