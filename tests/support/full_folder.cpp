#include "tests/support/full_folder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

FullFolder::FullFolder() {
    std::filesystem::create_directory(path());
    if (::geteuid() == 0) {
        if (::mount("tmpfs", path().c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0) {
            m_mounted = true;
        } else {
            m_mountError = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
        }
    }
}

FullFolder::~FullFolder() {
    if (m_mounted) {
        ::umount2(path().c_str(), MNT_DETACH);
    } else {
        std::filesystem::permissions(path(), std::filesystem::perms::owner_all);
    }
}

std::string FullFolder::seal() {
    if (::geteuid() != 0) {
        std::filesystem::permissions(path(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
        return {};
    }
    if (!m_mounted) {
        return m_mountError;
    }
    const int fd = ::open(file("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return std::string("cannot fill the tmpfs: ") + std::strerror(errno);
    }
    // Large blocks first, then single bytes, until the file system refuses.
    const std::vector<char> block(4096, 'x');
    for (std::size_t size : {block.size(), std::size_t{1}}) {
        while (::write(fd, block.data(), size) > 0) {
        }
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full ? std::string() : std::string("the tmpfs did not fill: ") + std::strerror(errno);
}

const char* FullFolder::expectedReason() const {
    return m_mounted ? "No space left on device" : "Permission denied";
}
