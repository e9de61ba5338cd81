/*
 * Finds the lock file a serial program has left for a port, judges whether its writer still runs,
 * and words the refusal for the user. The port name becomes a file name, which is looked up folder
 * by folder; the first hit is read and the process it names is probed with signal 0, which
 * delivers nothing. The file is never removed or changed here.
 */
#include "probe/port_lock_file.h"

#include "files/file_reader.h"
#include "probe/port_access.h"
#include "text/integers.h"
#include "text/words.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>

#include <signal.h>
#include <sys/stat.h>

namespace probe {

namespace {

// Where serial programs keep their lock files, most usual first.
constexpr std::array<const char*, 7> kLockFolders{
    "/var/lock",       "/run/lock", "/etc/locks", "/var/spool/locks",
    "/var/spool/uucp", "/tmp",      "/var/tmp"};

constexpr std::string_view kDevFolder = "/dev/";

} // namespace

std::string portLockFileName(const std::string& portName) {
    std::string name = devicePath(portName);
    // Only a leading "/dev/" is cut. A path elsewhere keeps its first slash, which becomes '_':
    // "/tmp/tty0" gives "LCK.._tmp_tty0".
    if (name.compare(0, kDevFolder.size(), kDevFolder) == 0) {
        name.erase(0, kDevFolder.size());
    }
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return "LCK.." + name;
}

std::optional<pid_t> lockFileWriter(std::string_view contents) {
    const std::vector<std::string_view> words =
        text::blankSeparatedWords(contents.substr(0, contents.find('\n')));
    if (words.empty()) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> pid = text::unsignedInteger(words.front(), 10);
    // 0 is refused because kill(0, …) addresses the caller's own process group, and a number above
    // pid_t's range would change in the cast.
    if (!pid || *pid == 0 || *pid > std::uint64_t{std::numeric_limits<pid_t>::max()}) {
        return std::nullopt;
    }
    return static_cast<pid_t>(*pid);
}

std::optional<PortLockFile> findPortLockFile(const std::string& portName) {
    const std::string name = portLockFileName(portName);
    for (const char* folder : kLockFolders) {
        PortLockFile lock;
        lock.path = std::string(folder) + "/" + name;
        struct stat status {};
        // lstat does not follow links, so a symbolic link by this name counts as a lock file even
        // when its target is missing.
        if (::lstat(lock.path.c_str(), &status) != 0) {
            continue;
        }
        try {
            lock.writer = lockFileWriter(files::readWholeFile(lock.path).value_or(std::string()));
        } catch (const files::ReadError&) {
            // Unreadable: whether its writer lives cannot be told, so it is not taken as stale.
            return lock;
        }
        // Another user's live process answers EPERM: alive.
        lock.stale = !lock.writer || (::kill(*lock.writer, 0) != 0 && errno == ESRCH);
        return lock;
    }
    return std::nullopt;
}

std::string lockFileText(const std::string& device, const PortLockFile& lock,
                         const std::string& writerProgram) {
    std::string text =
        "No se puede abrir el puerto " + device + ": su fichero de bloqueo " + lock.path;
    // A stale lock may have no writer either, so it is handled first. Without a writer, what
    // remains is a file that could not be read.
    if (lock.stale) {
        return text + " lo dejó un programa que ya no está en marcha, y este usuario no puede " +
               "quitarlo. Bórrelo como su dueño o como root (sudo rm " + lock.path +
               ") y vuelva a intentarlo.";
    }
    if (!lock.writer) {
        return text + " no se puede leer. Pida al administrador que lo revise.";
    }
    text += " es del proceso " + std::to_string(*lock.writer);
    if (!writerProgram.empty()) {
        text += " (" + writerProgram + ")";
    }
    return text + ", que sigue en marcha. Ciérrelo, o espere a que termine, y vuelva a intentarlo.";
}

} // namespace probe
