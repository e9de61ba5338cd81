#include "files/file_writer.h"

#include "files/interruption.h"
#include "files/stale_temporaries.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Symbolic links followed before giving up, as the system itself does.
constexpr int kMaxLinks = 40;
constexpr int kTemporaryAttempts = 100;

// A failure of one step, carried up to the output it belongs to.
struct Failure {
    std::string reason;
};

[[noreturn]] void fail(int error) {
    throw Failure{systemReason(error)};
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What a name leads to once its symbolic links are followed.
struct Target {
    enum class Kind { NewFile, Regular, InPlace };
    std::string path;
    Kind kind = Kind::NewFile;
    struct stat status {};
};

Target resolve(const std::string& path, bool followsLinks) {
    Target target;
    target.path = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        if (::lstat(target.path.c_str(), &target.status) != 0) {
            if (errno == ENOENT) {
                target.kind = Target::Kind::NewFile; // a dangling link makes its target
                return target;
            }
            fail(errno);
        }
        const mode_t type = target.status.st_mode & S_IFMT;
        if (type == S_IFLNK && !followsLinks) {
            throw Failure{kLinkRefused};
        }
        if (type == S_IFLNK) {
            std::string linked(static_cast<std::size_t>(target.status.st_size) + 256, '\0');
            const ssize_t n = ::readlink(target.path.c_str(), linked.data(), linked.size());
            if (n < 0) {
                fail(errno);
            }
            linked.resize(static_cast<std::size_t>(n));
            target.path = !linked.empty() && linked.front() == '/'
                              ? linked
                              : folderOf(target.path) + "/" + linked;
            continue;
        }
        if (type == S_IFREG) {
            target.kind = Target::Kind::Regular;
        } else if (type == S_IFCHR || type == S_IFIFO) {
            target.kind = Target::Kind::InPlace;
        } else if (type == S_IFDIR) {
            fail(EISDIR);
        } else {
            throw Failure{"not a regular file, character device or FIFO"};
        }
        return target;
    }
    fail(ELOOP);
}

void writeAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno);
        }
        if (n == 0) {
            fail(EIO);
        }
        written += static_cast<std::size_t>(n);
    }
}

// An open descriptor closed on every path; close() reports the close's own failure, which is
// where some file systems first tell that the data did not fit.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int fd() const { return m_fd; }
    void close() {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0 && errno != EINTR) {
            fail(errno);
        }
    }

private:
    int m_fd;
};

void writeInPlace(const std::string& path, std::string_view bytes) {
    Descriptor out(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (out.fd() < 0) {
        fail(errno);
    }
    writeAll(out.fd(), bytes);
    out.close();
}

// Room for size bytes from the start of the open file, taken before any byte of it is written
// over. A file system that cannot reserve ahead is written all the same; one without the room
// refuses here, while the file is still whole.
void reserve(int fd, std::size_t size) {
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
        fail(errno);
    }
}

// Whether a new file can be made in the folder path is in, as a temporary is.
bool folderTakesNewFiles(const std::string& path) {
    return ::faccessat(AT_FDCWD, folderOf(path).c_str(), W_OK, AT_EACCESS) == 0;
}

// A name for a temporary file that no file in the folder has yet: the writer's process number
// and a random part, in a pattern of fixed length, so a temporary never needs more room than any
// name the folder takes and one a dead process left is known for what it is.
std::string temporaryName() {
    static std::atomic<std::uint64_t> counter{std::random_device{}()};
    std::uint64_t state =
        counter.fetch_add(0x9e3779b97f4a7c15ULL) ^ (static_cast<std::uint64_t>(::getpid()) << 32);
    // splitmix64: consecutive counts give unrelated names.
    state = (state ^ (state >> 30)) * 0xbf58476d1ce4e5b9ULL;
    state = (state ^ (state >> 27)) * 0x94d049bb133111ebULL;
    state ^= state >> 31;
    return temporaryFileName(::getpid(), state);
}

// A regular file's new content, written beside it but not yet in its place. The folder is
// held open and every name is taken relative to it, so a target whose path is as long as the
// system allows is written as well as any other.
class Temporary {
public:
    Temporary(const Target& target, std::string_view bytes)
        : m_target(target.path.substr(target.path.rfind('/') + 1)),
          m_folder(::open(folderOf(target.path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
        if (m_folder.fd() < 0) {
            fail(errno);
        }
        removeStaleTemporariesOnce(m_folder.fd());
        int fd = -1;
        for (int attempt = 0; fd < 0; ++attempt) {
            m_name = temporaryName();
            // 0666 less the umask, as any new file; an old file's own mode is put back below.
            fd = ::openat(m_folder.fd(), m_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          0666);
            if (fd < 0 && (errno != EEXIST || attempt + 1 == kTemporaryAttempts)) {
                m_name.clear();
                fail(errno);
            }
        }
        Descriptor out(fd);
        try {
            // Locked until it is renamed or removed, what tells a live writer's temporary from
            // one a dead process left; a copy of the descriptor keeps the lock once the write is
            // closed. A file system without locks still takes the file.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                m_lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            }
            if (target.kind == Target::Kind::Regular) {
                if (::fchmod(fd, target.status.st_mode & 07777) != 0) {
                    fail(errno);
                }
                // Only root may give the file back to another owner; nobody else needs to.
                if (target.status.st_uid != ::geteuid() || target.status.st_gid != ::getegid()) {
                    [[maybe_unused]] const int ignored =
                        ::fchown(fd, target.status.st_uid, target.status.st_gid);
                }
            }
            writeAll(fd, bytes);
            if (::fsync(fd) != 0) {
                fail(errno);
            }
            out.close();
        } catch (...) {
            discard();
            throw;
        }
    }
    ~Temporary() { discard(); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    void rename() {
        if (::renameat(m_folder.fd(), m_name.c_str(), m_folder.fd(), m_target.c_str()) != 0) {
            fail(errno);
        }
        m_name.clear();
        unlock();
        // The rename itself on disk; a folder that cannot be synced still holds the new file.
        const int folder = ::openat(m_folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }

private:
    void discard() {
        if (!m_name.empty()) {
            ::unlinkat(m_folder.fd(), m_name.c_str(), 0);
            m_name.clear();
        }
        unlock();
    }
    void unlock() {
        if (m_lock >= 0) {
            ::close(m_lock);
            m_lock = -1;
        }
    }

    // The target's and the temporary's names in the folder.
    std::string m_target;
    std::string m_name;
    int m_lock = -1;
    // Opened last, so that nothing comes between its open and the check of errno.
    Descriptor m_folder;
};

void writeOutputs(const std::vector<Output>& outputs, bool stopsOnInterruption);

} // namespace

void writeFile(const std::string& path, std::string_view bytes) {
    writeFiles({Output{path, std::string(bytes)}});
}

void writeOwnFile(const std::string& path, std::string_view bytes) {
    Output output{path, std::string(bytes)};
    output.followsLinks = false;
    // The trace records what happened up to an interruption too.
    writeOutputs({output}, false);
}

void writeFiles(const std::vector<Output>& outputs) {
    writeOutputs(outputs, true);
}

namespace {

// Throws the interruption's WriteError, named by the first output, once one is noted.
void throwIfInterrupted(const std::vector<Output>& outputs, bool stopsOnInterruption) {
    if (stopsOnInterruption && interruption() != 0 && !outputs.empty()) {
        throw WriteError(outputs.front().path, kInterrupted);
    }
}

void writeOutputs(const std::vector<Output>& outputs, bool stopsOnInterruption) {
    struct Prepared {
        const Output* output = nullptr;
        std::optional<Target> target; // none for a descriptor
        std::unique_ptr<Temporary> temporary;
    };
    std::vector<Prepared> prepared(outputs.size());
    const Output* current = nullptr;
    try {
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            current = &outputs[i];
            prepared[i].output = current;
            if (current->descriptor < 0) {
                prepared[i].target = resolve(current->path, current->followsLinks);
                if (prepared[i].target->kind != Target::Kind::InPlace) {
                    prepared[i].temporary =
                        std::make_unique<Temporary>(*prepared[i].target, current->bytes);
                }
            }
        }
        // An interruption noted by now, or while a device or a FIFO takes its bytes, leaves
        // every file as it was.
        throwIfInterrupted(outputs, stopsOnInterruption);
        for (Prepared& p : prepared) {
            current = p.output;
            if (current->descriptor >= 0 && !current->afterFiles) {
                writeAll(current->descriptor, current->bytes);
            } else if (current->descriptor < 0 && !p.temporary) {
                writeInPlace(p.target->path, current->bytes);
            }
        }
        {
            // From here the renames run to their end.
            const InterruptionsHeld held;
            throwIfInterrupted(outputs, stopsOnInterruption);
            for (Prepared& p : prepared) {
                current = p.output;
                if (p.temporary) {
                    p.temporary->rename();
                }
            }
        }
        for (Prepared& p : prepared) {
            current = p.output;
            if (current->descriptor >= 0 && current->afterFiles) {
                writeAll(current->descriptor, current->bytes);
            }
        }
    } catch (const Failure& failure) {
        throw WriteError(current->path, failure.reason);
    }
}

} // namespace

void rewriteInPlace(const std::string& path, std::string_view bytes) {
    try {
        Descriptor out(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
        if (out.fd() < 0) {
            fail(errno);
        }
        reserve(out.fd(), bytes.size());
        writeAll(out.fd(), bytes);
        if (::ftruncate(out.fd(), static_cast<off_t>(bytes.size())) != 0) {
            fail(errno);
        }
        if (::fsync(out.fd()) != 0) {
            fail(errno);
        }
        out.close();
    } catch (const Failure& failure) {
        throw WriteError(path, failure.reason);
    }
}

void writeFileOrRewriteInPlace(const std::string& path, std::string_view bytes) {
    try {
        writeFile(path, bytes);
    } catch (const WriteError&) {
        if (folderTakesNewFiles(path) ||
            ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
            throw;
        }
        rewriteInPlace(path, bytes);
    }
}

} // namespace files
