#pragma once

#include "files/file_writer.h"

#include <string>

namespace cli {

// The name standard output goes by on the command line.
inline constexpr char kStandardOutputName[] = "-";

// One output of a command: bytes for the file named on the command line, or for standard
// output when that name is "-". Written with files::writeFiles, all of a command's or none.
files::Output outputTo(const std::string& file, std::string bytes);

} // namespace cli
