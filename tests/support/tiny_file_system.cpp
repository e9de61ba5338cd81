/*
 * Mounts a tmpfs of 256 KiB on a fresh folder under /tmp. m_path is set once the folder exists and
 * m_mounted once the mount holds, so the destructor undoes just the steps that succeeded, the
 * mount before its folder.
 */
#include "tests/support/tiny_file_system.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
constexpr const char* kSize = "size=256k";
} // namespace

TinyFileSystem::TinyFileSystem() {
    std::string pattern = "/tmp/quonstrel-tinyfs-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        m_failure = std::strerror(errno);
        return;
    }
    m_path = pattern;
    if (::mount("tmpfs", m_path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, kSize) != 0) {
        m_failure = std::string("mount: ") + std::strerror(errno);
        return;
    }
    m_mounted = true;
}

TinyFileSystem::~TinyFileSystem() {
    if (m_mounted) {
        ::umount2(m_path.c_str(), MNT_DETACH);
    }
    if (!m_path.empty()) {
        ::rmdir(m_path.c_str());
    }
}

// Call it only when mounted(): otherwise the writes would land on the file system beneath.
void TinyFileSystem::fill() const {
    const int fd = ::open(file(".filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) {
        return;
    }
    const std::vector<char> block(4096, 'x');
    // Each ENOSPC halves the size, 4096, 2048 and so on to 1; when even one byte is refused, it
    // becomes 0 and the loop ends.
    for (std::size_t size = block.size(); size > 0;) {
        if (::write(fd, block.data(), size) < 0) {
            if (errno != ENOSPC) {
                break;
            }
            size /= 2; // the last partial page
        }
    }
    ::close(fd);
}
