#pragma once

#include "tests/support/temp_dir.h"
#include "tests/support/tiny_file_system.h"

#include <filesystem>
#include <memory>
#include <string>

// A folder that takes no new byte, for showing that a failed write leaves the old file whole:
// as root, a tiny file system filled to the last byte (root writes into read-only folders);
// otherwise a folder made read-only. Put the old files in first, then seal() it.
class FullFolder {
public:
    FullFolder();
    ~FullFolder();
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    std::filesystem::path path() const;
    std::string file(const std::string& name) const { return (path() / name).string(); }

    // Closes the folder to new bytes. Empty when done, else why it could not be, for a skip.
    std::string seal();
    // What a failed write there reports.
    const char* expectedReason() const;

private:
    TempDir m_dir;
    std::unique_ptr<TinyFileSystem> m_disk; // as root
};
