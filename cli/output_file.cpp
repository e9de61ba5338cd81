#include "cli/output_file.h"

#include <unistd.h>

namespace cli {

files::Output outputTo(const std::string& file, std::string bytes) {
    if (file == kStandardOutputName) {
        return files::Output{"standard output", std::move(bytes), STDOUT_FILENO};
    }
    return files::Output{file, std::move(bytes)};
}

} // namespace cli
