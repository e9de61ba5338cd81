#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

// The serial port's conventional lock file ("/var/lock/LCK..ttyUSB0"), which the serial port
// library takes beside the program's own lock on the device. A program killed outright leaves it
// behind; in the shared lock folder only its owner (or root) may remove it, so another user's
// program would be refused the port for good though nobody holds it.
namespace probe {

// The lock file's name for a port, as the serial port library makes it: the device's path less
// "/dev/", each '/' made '_', after "LCK..": "LCK..ttyUSB0", "LCK..pts_3".
std::string portLockFileName(const std::string& portName);

// The process number a lock file holds: its first word, in decimal (the library's own files
// and the older ten-column ones alike); none when there is no such number.
std::optional<pid_t> lockFileWriter(std::string_view contents);

// A port's lock file found in the system's lock folders.
struct PortLockFile {
    std::string path;
    std::optional<pid_t> writer;
    // The writer is no process any more (or the file names none): the lock holds nobody.
    bool stale = false;
};

// The port's lock file, in the first lock folder that holds one; none when no folder does.
std::optional<PortLockFile> findPortLockFile(const std::string& portName);

// What to tell of a port refused for its lock file (UTF-8): held by a live process, by the name
// of its program where it can be read; or stale, and what the user may do about it.
std::string lockFileText(const std::string& device, const PortLockFile& lock,
                         const std::string& writerProgram);

} // namespace probe
