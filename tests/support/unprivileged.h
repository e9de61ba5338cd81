#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// While it lives, this process's effective user and group are nobody's, so file permissions
// deny as they do for an ordinary user: root passes every permission check. A process that is
// not root is left as it is, since its permissions already count.
class Unprivileged {
public:
    Unprivileged();
    ~Unprivileged();
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    // False when this process is root and could not become nobody; why() says why, for the
    // message of a skipped test.
    bool active() const { return m_active; }
    const std::string& why() const { return m_why; }

private:
    void restore();

    bool m_active = false;
    bool m_switched = false;
    std::string m_why;
    std::vector<gid_t> m_groups;
    gid_t m_gid = 0;
};

// Nobody's user and group ids, for a child process that drops root for good; false when the
// system has no such user.
bool nobodyIds(uid_t& uid, gid_t& gid);

// The exit status of a child that could not drop root.
inline constexpr int kCouldNotDropRoot = 99;

// In a child process about to run a program (QProcess's child process modifier): becomes the
// given user and group for good, with no supplementary groups; exits kCouldNotDropRoot when it
// cannot.
void dropRootForGood(uid_t uid, gid_t gid);
