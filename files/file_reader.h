#pragma once

#include "files/file_error.h"

#include <optional>
#include <string>

// Whole files read at once, every read checked.
namespace files {

// A file that is there but could not be read: "cannot read <path>: <reason>", the reason in
// the system's words ("Permission denied", "Is a directory").
class ReadError : public FileError {
public:
    ReadError(const std::string& path, const std::string& reason)
        : FileError("read", path, reason) {}
};

// Every byte of path, read to its end (a file of the system's tables, whose size is not known
// ahead, as well). None when there is no such file (nor the folder it would be in). Throws
// ReadError for any other failure.
std::optional<std::string> readWholeFile(const std::string& path);

} // namespace files
