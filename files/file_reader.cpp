/*
 * Reads a file in blocks of up to 8192 bytes until read() returns 0, telling an absent file from a
 * failed read.
 */
#include "files/file_reader.h"

#include "files/system_reason.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace files {

std::optional<std::string> readWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        throw ReadError(path, systemReason(errno));
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before it read anything, so it is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // close() may overwrite errno, so the read's own error is kept first.
            const int error = errno;
            ::close(fd);
            throw ReadError(path, systemReason(error));
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

} // namespace files
