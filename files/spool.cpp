/*
 * Appended bytes go to a temporary file without a name, and a running count of them tells copyTo
 * where to stop. The constructor either gets a descriptor or throws, so append and copyTo use it
 * unchecked. Appending moves the file's own offset while copying reads at explicit positions, so a
 * copy can be repeated or followed by more appends.
 */
#include "files/spool.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace files {

namespace {

// The folder for temporary files: TMPDIR when set, else /tmp.
std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// Writes all of bytes; the errno of the failure, or 0.
int writeAll(int fd, const char* bytes, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that returns 0 sets no errno, and passing 0 on would read as success, so EIO
            // stands for it.
            return n < 0 ? errno : EIO;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

Spool::Spool(std::string name) : m_name(std::move(name)) {
    const std::string folder = temporaryFolder();
    m_fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // EISDIR is the answer of a kernel that does not know O_TMPFILE and sees a folder opened for
    // writing.
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        // A file system without unnamed files: a named one, unnamed at once.
        std::string pattern = folder + "/.quonstrel-spool-XXXXXX";
        m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (m_fd >= 0) {
            ::unlink(pattern.c_str());
        }
    }
    if (m_fd < 0) {
        throw WriteError(m_name, systemReason(errno) + " (" + folder + ")");
    }
}

Spool::~Spool() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

void Spool::append(std::string_view bytes) {
    if (const int error = writeAll(m_fd, bytes.data(), bytes.size()); error != 0) {
        throw WriteError(m_name, systemReason(error));
    }
    m_size += static_cast<long long>(bytes.size());
}

void Spool::copyTo(int descriptor, const std::string& descriptorName) const {
    std::array<char, 65536> buffer{};
    off_t at = 0;
    // With full reads, 150000 bytes go out as 65536, 65536 and 18928.
    while (at < m_size) {
        const ssize_t n = ::pread(m_fd, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // The file should still hold m_size bytes, so an early end is an error, not a shorter
        // copy.
        if (n <= 0) {
            throw WriteError(m_name, systemReason(n < 0 ? errno : EIO));
        }
        if (const int error = writeAll(descriptor, buffer.data(), static_cast<std::size_t>(n));
            error != 0) {
            throw WriteError(descriptorName, systemReason(error));
        }
        at += n;
    }
}

} // namespace files
