/*
 * The environment variable wins over the compiled-in default, even when it is set but empty.
 */
#include "tests/support/bin_folder.h"

#include <cstdlib>

std::string binFolder() {
    const char* bin = std::getenv("QUONSTREL_BIN_DIR");
    return bin != nullptr ? bin : QUONSTREL_BIN_DIR_DEFAULT;
}
