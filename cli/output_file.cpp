/*
 * Turns a file name from the command line into an output for files::writeFiles, and a failed write
 * into the message the tool shows.
 */
#include "cli/output_file.h"

#include "cli/command_files.h"

#include <unistd.h>

namespace cli {

files::Output outputTo(const std::string& file, std::string bytes) {
    if (namesStandardOutput(file)) {
        return files::Output{"la salida estándar", std::move(bytes), STDOUT_FILENO};
    }
    return files::Output{file, std::move(bytes)};
}

std::string writeErrorText(const files::WriteError& error) {
    return "No se puede escribir " + error.path() + ": " + error.reason();
}

} // namespace cli
