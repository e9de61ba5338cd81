#pragma once

#include <stdexcept>
#include <string>

namespace files {

// A file that could not be read or written. what() is "cannot <action> <path>: <reason>", the
// reason in the system's words ("No space left on device").
class FileError : public std::runtime_error {
public:
    FileError(const std::string& action, const std::string& path, const std::string& reason)
        : std::runtime_error("cannot " + action + " " + path + ": " + reason), m_path(path),
          m_reason(reason) {}

    const std::string& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

} // namespace files
