#pragma once

#include <string>

// A small tmpfs of its own, for writes that run out of space: mounted for the test and
// unmounted with the object. Mounting needs root; where it cannot be done, mounted() is false
// and the test skips, saying why.
class TinyFileSystem {
public:
    TinyFileSystem();
    ~TinyFileSystem();
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    // Why it is not mounted.
    const std::string& failure() const { return m_failure; }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

    // Takes every free byte, so the next write of any data fails with "No space left on device".
    void fill() const;

private:
    std::string m_path;
    std::string m_failure;
    bool m_mounted = false;
};

// The test's first lines where it needs a tiny file system.
#define SKIP_WITHOUT_TINY_FILE_SYSTEM(fs)                                                          \
    if (!(fs).mounted()) {                                                                         \
        GTEST_SKIP() << "cannot mount a small tmpfs to fill (" << (fs).failure()                   \
                     << "); run the tests as root to check writes on a full file system";          \
    }
