#include "probe/device_lock.h"

#include "probe/port_access.h"
#include "probe/port_error.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace probe {

namespace {

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find(' ', start), line.size());
        found.push_back(line.substr(start, end - start));
        at = end;
    }
    return found;
}

template <typename Number> bool parseNumber(std::string_view text, Number& value, int base) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

// "00:05:87": the file system's major and minor in hexadecimal, the inode in decimal.
bool sameFile(std::string_view field, dev_t fileSystem, ino_t inode) {
    const std::size_t first = field.find(':');
    const std::size_t second = field.find(':', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) {
        return false;
    }
    unsigned int major = 0;
    unsigned int minor = 0;
    unsigned long long node = 0;
    return parseNumber(field.substr(0, first), major, 16) &&
           parseNumber(field.substr(first + 1, second - first - 1), minor, 16) &&
           parseNumber(field.substr(second + 1), node, 10) && major == ::major(fileSystem) &&
           minor == ::minor(fileSystem) && node == inode;
}

std::string programName(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

[[noreturn]] void throwInUse(const std::string& portName, const std::string& path) {
    throw PortError(deviceInUseText(portName, deviceHolder(path)));
}

} // namespace

std::optional<pid_t> flockHolder(std::string_view procLocks, dev_t fileSystem, ino_t inode) {
    std::size_t at = 0;
    while (at < procLocks.size()) {
        const std::size_t end = std::min(procLocks.find('\n', at), procLocks.size());
        const std::vector<std::string_view> fields = words(procLocks.substr(at, end - at));
        at = end + 1;
        // "1:", "FLOCK", "ADVISORY", "WRITE", pid, device:inode, start, end.
        if (fields.size() < 6 || fields[1] != "FLOCK") {
            continue;
        }
        pid_t pid = 0;
        if (parseNumber(fields[4], pid, 10) && pid > 0 && sameFile(fields[5], fileSystem, inode)) {
            return pid;
        }
    }
    return std::nullopt;
}

std::optional<LockHolder> deviceHolder(const std::string& path) {
    struct stat node {};
    if (::stat(path.c_str(), &node) != 0) {
        return std::nullopt;
    }
    std::ifstream file("/proc/locks");
    std::ostringstream text;
    text << file.rdbuf();
    const std::optional<pid_t> pid = flockHolder(text.str(), node.st_dev, node.st_ino);
    if (!pid) {
        return std::nullopt;
    }
    return LockHolder{*pid, programName(*pid)};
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
    if (fd < 0) {
        // EBUSY: the device is open for one program alone, which the system keeps from anyone
        // but root.
        if (errno == EBUSY) {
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
