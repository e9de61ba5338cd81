#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace probe {

// At most one program of ours owns a probe's device, whatever name reaches it (a symbolic link,
// the node itself) and whoever runs it, root included: an exclusive flock on the device node,
// taken before the port is opened and held until it is closed. It sits beside the serial
// port's conventional lock file, which other serial programs look for but which is kept per
// name, and beside the exclusive-open flag, which root passes.
class DeviceLock {
public:
    DeviceLock() = default;
    ~DeviceLock() { release(); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

    // Locks the device a port name stands for (devicePath). Throws PortError with
    // deviceInUseText when another process holds it, or holds it open for itself alone; nothing
    // is changed on the device then. A device that cannot be opened here at all is left to the
    // port's own open, which says why.
    void acquire(const std::string& portName);
    void release();
    bool held() const { return m_fd >= 0; }
    // The open device node while held, else -1.
    int descriptor() const { return m_fd; }
    // Why acquire could not open the device node (an errno value); 0 when it could.
    int openError() const { return m_openError; }

private:
    int m_fd = -1;
    int m_openError = 0;
};

// A process holding a lock, as far as the system tells.
struct LockHolder {
    pid_t pid = 0;
    // Its program's name; empty when it cannot be read.
    std::string program;
};

// The process holding a flock on the file with this inode on this file system, from the
// text of /proc/locks (lines "1: FLOCK  ADVISORY  WRITE 1234 00:05:87 0 EOF", the device as
// hexadecimal major:minor); nullopt when none is listed. Processes only waiting for the lock
// ("->" lines) hold nothing.
std::optional<pid_t> flockHolder(std::string_view procLocks, dev_t fileSystem, ino_t inode);

// The program name of a process ("quonstrel-cli"); empty when it cannot be read.
std::string processName(pid_t pid);

// Who holds the device node at path locked, from the system's lock table and the holder's
// name; nullopt when that cannot be known.
std::optional<LockHolder> deviceHolder(const std::string& path);

// The message for a device another program holds: "No se puede abrir el puerto /dev/ttyUSB0:
// está en uso por otro programa (quonstrel-cli, proceso 1234). …", the holder left out when
// unknown. UTF-8.
std::string deviceInUseText(const std::string& device, const std::optional<LockHolder>& holder);

} // namespace probe
