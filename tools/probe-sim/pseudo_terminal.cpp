/*
 * Makes the pseudo-terminal pair and owns both descriptors. open undoes a partial set-up through
 * close on each failure, so the pair is either complete or absent.
 */
#include "tools/probe-sim/pseudo_terminal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace probesim {

namespace {

std::string failure(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

bool PseudoTerminal::open(std::string& error) {
    close();
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0) {
        error = failure("posix_openpt");
        return false;
    }
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        // The message is built before close, which could change errno.
        error = failure("grantpt/unlockpt");
        close();
        return false;
    }
    const char* name = ptsname(m_master);
    if (name == nullptr) {
        error = failure("ptsname");
        close();
        return false;
    }
    // Copied at once, because ptsname returns storage that a later call may overwrite.
    m_device = name;
    // Needs the unlockpt above. This descriptor also serves for the terminal settings and for
    // counting unread bytes.
    m_slave = ::open(m_device.c_str(), O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        error = failure(m_device.c_str());
        close();
        return false;
    }
    // Raw both ways: no echo, no line editing, no CR/LF translation, 8-bit clean.
    termios settings{};
    if (tcgetattr(m_slave, &settings) != 0) {
        error = failure("tcgetattr");
        close();
        return false;
    }
    cfmakeraw(&settings);
    // A pseudo-terminal has no real bit rate; this is only the speed that programs see when they
    // ask. OutputQueue does the pacing.
    cfsetispeed(&settings, B19200);
    cfsetospeed(&settings, B19200);
    if (tcsetattr(m_slave, TCSANOW, &settings) != 0) {
        error = failure("tcsetattr");
        close();
        return false;
    }
    return true;
}

int PseudoTerminal::unreadBySlave() const {
    int count = 0;
    // A closed line or a failed query counts as nothing unread, which ends the wait before a
    // hang-up.
    if (m_slave < 0 || ioctl(m_slave, FIONREAD, &count) != 0) {
        return 0;
    }
    return count;
}

void PseudoTerminal::close() {
    // Resetting to -1 makes a second close harmless, as when the destructor runs after a hang-up.
    if (m_slave >= 0) {
        ::close(m_slave);
        m_slave = -1;
    }
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
}

} // namespace probesim
