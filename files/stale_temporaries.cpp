/*
 * Builds temporary names from a process number and a random value, and reads the number back out
 * of them to sweep a folder. The sweep unlinks a file only when its name fits the pattern, its
 * writer is gone and its lock is free. System calls that fail on the way just end the sweep or
 * skip the entry, so the caller's own write goes on.
 */
#include "files/stale_temporaries.h"

#include <cerrno>
#include <mutex>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

constexpr std::string_view kPrefix = ".qt";
// Five digits hold numbers below 36^5 = 60466176, above Linux's largest process number (4194304),
// so a writer's number comes back whole.
constexpr std::size_t kWriterDigits = 5;
constexpr std::size_t kRandomDigits = 6;
constexpr std::uint64_t kBase = 36;
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

std::optional<std::uint64_t> digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint64_t>(c - '0');
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<std::uint64_t>(c - 'a' + 10);
    }
    return std::nullopt;
}

// Fills from the right and drops what does not fit: 1234 in five digits is 34 * 36 + 10, so
// "000ya", while a 64-bit random value keeps only its lowest six digits.
void appendDigits(std::string& name, std::uint64_t value, std::size_t count) {
    std::string digits(count, '0');
    for (std::size_t i = count; i-- > 0;) {
        digits[i] = kDigits[value % kBase];
        value /= kBase;
    }
    name += digits;
}

// A writer that is no process any more. A process of another user answers EPERM: alive.
bool gone(pid_t writer) {
    return ::kill(writer, 0) != 0 && errno == ESRCH;
}

void removeIfStale(int folder, const char* name) {
    const std::optional<pid_t> writer = temporaryWriter(name);
    if (!writer || *writer == ::getpid() || !gone(*writer)) {
        return;
    }
    // The name proves nothing about the file's type: O_NOFOLLOW refuses a symbolic link, and
    // O_NONBLOCK keeps a FIFO from stalling the open.
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat status {};
    // A writer in another process space may share the number of a dead one: its lock says it
    // is alive.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlinkat(folder, name, 0);
    }
    ::close(fd);
}

} // namespace

std::string temporaryFileName(pid_t writer, std::uint64_t random) {
    std::string name(kPrefix);
    appendDigits(name, static_cast<std::uint64_t>(writer), kWriterDigits);
    appendDigits(name, random, kRandomDigits);
    return name;
}

std::optional<pid_t> temporaryWriter(std::string_view name) {
    if (name.size() != kPrefix.size() + kWriterDigits + kRandomDigits ||
        name.substr(0, kPrefix.size()) != kPrefix) {
        return std::nullopt;
    }
    std::uint64_t writer = 0;
    for (std::size_t i = kPrefix.size(); i < name.size(); ++i) {
        const std::optional<std::uint64_t> digit = digitValue(name[i]);
        if (!digit) {
            return std::nullopt;
        }
        if (i < kPrefix.size() + kWriterDigits) {
            writer = writer * kBase + *digit;
        }
    }
    // No writer has number 0, and kill would take it for the caller's whole process group.
    if (writer == 0) {
        return std::nullopt;
    }
    return static_cast<pid_t>(writer);
}

void removeStaleTemporariesOnce(int folder) {
    struct stat status {};
    if (::fstat(folder, &status) != 0) {
        return;
    }
    static std::mutex guard;
    static std::set<std::pair<dev_t, ino_t>> done;
    {
        const std::lock_guard<std::mutex> lock(guard);
        // Device and inode identify the folder whatever path led to it. It is marked before the
        // sweep, so other threads do not wait for the listing, and a failed listing is not tried
        // again.
        if (!done.insert({status.st_dev, status.st_ino}).second) {
            return;
        }
    }
    // A descriptor of its own, since closedir closes the one it was given and a folder opened with
    // O_PATH cannot be listed.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return;
    }
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        removeIfStale(folder, entry->d_name);
    }
    ::closedir(entries);
}

} // namespace files
