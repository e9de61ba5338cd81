/*
 * Turns a port name into a device path and, when access to that device is denied, builds the
 * Spanish message that tells the user how to get it. The functions share no state: devicePath's
 * result suits permissionDenied and ownerGroup, and the group and user names found go into
 * permissionDeniedText. A failed lookup gives an empty string, which the message builder takes as
 * "not known" and words around.
 */
#include "probe/port_access.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace probe {

namespace {

constexpr const char* kUsualGroup = "dialout";

// A buffer big enough for an entry of the group (_SC_GETGR_R_SIZE_MAX) or user database.
std::vector<char> entryBuffer(int sizeName) {
    // sysconf gives -1 when the system sets no limit, hence the 16384 bytes. An entry too big for
    // the buffer makes the lookup fail, and the callers then return an empty name.
    const long size = ::sysconf(sizeName);
    return std::vector<char>(size > 0 ? static_cast<std::size_t>(size) : 16384);
}

// With no user name the shell variable is left for the user's own shell to expand. The -a matters:
// without it usermod would replace the user's other supplementary groups.
std::string joinCommand(const std::string& group, const std::string& user) {
    return "sudo usermod -aG " + group + " " + (user.empty() ? "$USER" : user);
}

} // namespace

std::string devicePath(const std::string& portName) {
    // An empty name stays empty instead of becoming the directory "/dev/".
    if (portName.empty() || portName.front() == '/' || portName.front() == '.') {
        return portName;
    }
    return "/dev/" + portName;
}

bool permissionDenied(const std::string& path) {
    // By the effective ids, as open() judges them.
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0) {
        return false;
    }
    // A missing node (ENOENT) gives false, so false alone does not mean that the port will open.
    return errno == EACCES || errno == EPERM;
}

std::string ownerGroup(const std::string& path) {
    struct stat node {};
    if (::stat(path.c_str(), &node) != 0) {
        return {};
    }
    std::vector<char> buffer = entryBuffer(_SC_GETGR_R_SIZE_MAX);
    struct group entry {};
    struct group* found = nullptr;
    // A group id without an entry is no error: the call returns 0 and leaves found null, so both
    // are checked.
    if (::getgrgid_r(node.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return {};
    }
    // gr_name points into buffer; the returned string copies it before the buffer goes.
    return found->gr_name;
}

std::string userName() {
    std::vector<char> buffer = entryBuffer(_SC_GETPW_R_SIZE_MAX);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // The effective user, as in permissionDenied; under sudo this is root.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr) {
        return {};
    }
    return found->pw_name;
}

std::string permissionDeniedText(const std::string& device, const std::string& group,
                                 const std::string& user) {
    const std::string what =
        "No se puede abrir el puerto " + device + ": su usuario no tiene permiso para usarlo. ";
    if (group == "root") {
        return what +
               "El dispositivo pertenece al grupo «root»: pida acceso al administrador "
               "del sistema (los puertos serie suelen pertenecer al grupo «" +
               kUsualGroup + "»; " + joinCommand(kUsualGroup, user) + ").";
    }
    const std::string fix = "añada su usuario a ese grupo (" +
                            joinCommand(group.empty() ? kUsualGroup : group, user) +
                            "), cierre la sesión y vuelva a entrar.";
    if (group.empty()) {
        return what + "Los puertos serie suelen pertenecer al grupo «" + kUsualGroup + "»: " + fix;
    }
    return what + "El dispositivo pertenece al grupo «" + group + "»: " + fix;
}

} // namespace probe
