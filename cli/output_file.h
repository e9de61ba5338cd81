#pragma once

#include "files/file_writer.h"

#include <string>

namespace cli {

// The name standard output goes by on the command line.
inline constexpr char kStandardOutputName[] = "-";

// One output of a command: bytes for the file named on the command line, or for standard
// output when that name is "-". Written with files::writeFiles, all of a command's or none.
files::Output outputTo(const std::string& file, std::string bytes);

// What the tool says of an output it could not write: "No se puede escribir <file>: <the
// system's reason>", standard output named "la salida estándar".
std::string writeErrorText(const files::WriteError& error);

} // namespace cli
