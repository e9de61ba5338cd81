#pragma once

#include <stdexcept>
#include <string>

namespace cli {

// A file that cannot be read or written; the message names it and the reason (UTF-8).
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace cli
