/*
 * Makes writes fail in one of two ways, chosen once by effective user: m_disk is set only for
 * root, and the other methods branch on it.
 */
#include "tests/support/full_folder.h"

#include <unistd.h>

FullFolder::FullFolder() {
    if (::geteuid() == 0) {
        m_disk = std::make_unique<TinyFileSystem>();
    } else {
        std::filesystem::create_directory(path());
    }
}

FullFolder::~FullFolder() {
    if (!m_disk) {
        // Gives write permission back first: m_dir removes the tree after this body has run, and
        // entries cannot be deleted from a read-only folder.
        std::filesystem::permissions(path(), std::filesystem::perms::owner_all);
    }
}

std::filesystem::path FullFolder::path() const {
    return m_disk ? std::filesystem::path(m_disk->path()) : m_dir.path() / "full";
}

std::string FullFolder::seal() {
    if (!m_disk) {
        // The execute bit stays, so that the old files inside can still be opened by name.
        std::filesystem::permissions(path(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
        return {};
    }
    if (!m_disk->mounted()) {
        return "cannot mount a small tmpfs: " + m_disk->failure();
    }
    m_disk->fill();
    return {};
}

const char* FullFolder::expectedReason() const {
    return m_disk ? "No space left on device" : "Permission denied";
}
