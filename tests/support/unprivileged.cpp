#include "tests/support/unprivileged.h"

#include <cstdlib>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

bool nobodyIds(uid_t& uid, gid_t& gid) {
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) {
        return false;
    }
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
    return true;
}

void dropRootForGood(uid_t uid, gid_t gid) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
        ::_exit(kCouldNotDropRoot);
    }
}

Unprivileged::Unprivileged() {
    if (::geteuid() != 0) {
        m_active = true;
        return;
    }
    uid_t uid = 0;
    gid_t gid = 0;
    if (!nobodyIds(uid, gid)) {
        m_why = "running as root and the system has no user nobody to test as";
        return;
    }
    const int count = ::getgroups(0, nullptr);
    m_groups.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (count > 0 && ::getgroups(count, m_groups.data()) != count) {
        m_groups.clear();
    }
    m_gid = ::getegid();
    m_switched = true;
    // Root's own supplementary groups would still open doors as nobody's group.
    if (::setgroups(0, nullptr) != 0 || ::setegid(gid) != 0 || ::seteuid(uid) != 0) {
        m_why = "running as root and could not act as the user nobody";
        restore();
        return;
    }
    m_active = true;
}

Unprivileged::~Unprivileged() {
    restore();
}

void Unprivileged::restore() {
    if (!m_switched) {
        return;
    }
    m_switched = false;
    m_active = false;
    // Back to root (the saved user id is still 0), then root's group and groups.
    const bool restored = ::seteuid(0) == 0 && ::setegid(m_gid) == 0 &&
                          ::setgroups(m_groups.size(), m_groups.data()) == 0;
    if (!restored) {
        std::abort(); // a test process left without root would fail every later test falsely
    }
}
