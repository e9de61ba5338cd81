#pragma once

#include <QByteArray>

#include <ostream>
#include <string>

namespace cli {

// Writes bytes to file, or to standardOutput when file is "-". A file is written whole or not
// at all (a temporary file renamed over the old one). Throws FileError.
void writeOutput(const std::string& file, const QByteArray& bytes, std::ostream& standardOutput);

} // namespace cli
