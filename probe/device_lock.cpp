#include "probe/device_lock.h"

#include "files/file_reader.h"
#include "probe/port_access.h"
#include "probe/port_error.h"
#include "text/integers.h"
#include "text/words.h"

#include <cerrno>
#include <cstdint>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace probe {

namespace {

// "00:05:87": the file system's major and minor in hexadecimal, the inode in decimal.
bool sameFile(std::string_view field, dev_t fileSystem, ino_t inode) {
    const std::size_t first = field.find(':');
    const std::size_t second = field.find(':', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) {
        return false;
    }
    const std::optional<std::uint64_t> major = text::unsignedInteger(field.substr(0, first), 16);
    const std::optional<std::uint64_t> minor =
        text::unsignedInteger(field.substr(first + 1, second - first - 1), 16);
    const std::optional<std::uint64_t> node = text::unsignedInteger(field.substr(second + 1), 10);
    return major && minor && node && *major == ::major(fileSystem) &&
           *minor == ::minor(fileSystem) && *node == inode;
}

// The first line of a file of the system's tables; empty when it cannot be read.
std::string firstLine(const std::string& path) {
    try {
        const std::string bytes = files::readWholeFile(path).value_or(std::string());
        return bytes.substr(0, bytes.find('\n'));
    } catch (const files::ReadError&) {
        return {};
    }
}

[[noreturn]] void throwInUse(const std::string& portName, const std::string& path) {
    throw PortError(deviceInUseText(portName, deviceHolder(path)));
}

} // namespace

std::optional<pid_t> flockHolder(std::string_view procLocks, dev_t fileSystem, ino_t inode) {
    std::size_t at = 0;
    while (at < procLocks.size()) {
        const std::size_t end = std::min(procLocks.find('\n', at), procLocks.size());
        const std::vector<std::string_view> fields =
            text::blankSeparatedWords(procLocks.substr(at, end - at));
        at = end + 1;
        // "1:", "FLOCK", "ADVISORY", "WRITE", pid, device:inode, start, end.
        if (fields.size() < 6 || fields[1] != "FLOCK") {
            continue;
        }
        const std::optional<std::uint64_t> pid = text::unsignedInteger(fields[4], 10);
        if (pid && *pid > 0 && *pid <= std::uint64_t{std::numeric_limits<pid_t>::max()} &&
            sameFile(fields[5], fileSystem, inode)) {
            return static_cast<pid_t>(*pid);
        }
    }
    return std::nullopt;
}

std::string processName(pid_t pid) {
    return firstLine("/proc/" + std::to_string(pid) + "/comm");
}

std::optional<LockHolder> deviceHolder(const std::string& path) {
    struct stat node {};
    if (::stat(path.c_str(), &node) != 0) {
        return std::nullopt;
    }
    std::string locks;
    try {
        locks = files::readWholeFile("/proc/locks").value_or(std::string());
    } catch (const files::ReadError&) {
        return std::nullopt; // no table of locks to name the holder from
    }
    const std::optional<pid_t> pid = flockHolder(locks, node.st_dev, node.st_ino);
    if (!pid) {
        return std::nullopt;
    }
    return LockHolder{*pid, processName(*pid)};
}

std::string deviceInUseText(const std::string& device, const std::optional<LockHolder>& holder) {
    std::string text = "No se puede abrir el puerto " + device + ": está en uso por otro programa";
    if (holder) {
        text += " (";
        if (!holder->program.empty()) {
            text += holder->program + ", ";
        }
        text += "proceso " + std::to_string(holder->pid) + ")";
    }
    return text + ". Ciérrelo, o espere a que termine, y vuelva a intentarlo.";
}

void DeviceLock::acquire(const std::string& portName) {
    release();
    const std::string path = devicePath(portName);
    // Opening a serial device changes nothing on it; what the port sets comes later.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    m_openError = fd < 0 ? errno : 0;
    if (fd < 0) {
        // EBUSY: the device is open for one program alone, which the system keeps from anyone
        // but root.
        if (m_openError == EBUSY) {
            throwInUse(portName, path);
        }
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            throwInUse(portName, path);
        }
        return; // a node that cannot be locked: the port's own checks still stand
    }
    m_fd = fd;
}

void DeviceLock::release() {
    if (m_fd >= 0) {
        ::close(m_fd); // releases the lock
        m_fd = -1;
    }
}

} // namespace probe
