/*
 * Plays the device end of a serial line on the master side of a pseudo-terminal. Input reaches
 * readAvailable() from the event loop through the notifier, or directly through received(); each
 * byte is stored in m_received and then offered to the responder, whose answer goes back through
 * write(). The flood thread writes to the same master, with m_flooding as its stop signal.
 */
#include "tests/probe/pty_peer.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

PtyPeer::PtyPeer() {
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        throw std::runtime_error("cannot create a pseudo-terminal");
    }
    termios tio{};
    tcgetattr(m_master, &tio);
    // Raw mode stops the terminal layer from echoing, translating CR and LF or holding input back
    // until a line is complete.
    cfmakeraw(&tio);
    tcsetattr(m_master, TCSANOW, &tio);
    // readAvailable() reads until nothing is left, so the last read must fail at once instead of
    // blocking the event loop.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    // Holding the slave open keeps the master readable before the link opens and after it
    // closes (otherwise reads fail with EIO).
    m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        throw std::runtime_error("cannot open the pseudo-terminal's slave");
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readAvailable(); });
}

PtyPeer::~PtyPeer() {
    // The thread and the notifier both use m_master, so they end before it is closed.
    stopFlood();
    m_notifier.reset();
    ::close(m_slave);
    ::close(m_master);
}

void PtyPeer::write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                continue;
            }
            throw std::runtime_error("cannot write to the pseudo-terminal");
        }
        done += static_cast<std::size_t>(n);
    }
}

void PtyPeer::startFlood(std::string unit) {
    // Assigning to a std::thread that is still joinable would terminate the program.
    stopFlood();
    m_flooding = true;
    m_flood = std::thread([this, unit = std::move(unit)] {
        std::size_t done = 0;
        while (m_flooding) {
            const ssize_t n = ::write(m_master, unit.data() + done, unit.size() - done);
            if (n > 0) {
                // A partial write resumes mid-unit: with 5 bytes, done 3 and n 2 give 0, the start
                // again.
                done = (done + static_cast<std::size_t>(n)) % unit.size();
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                return;
            } else {
                // The 10 ms limit lets the loop see m_flooding change even when the link reads
                // nothing.
                pollfd pfd{m_master, POLLOUT, 0};
                poll(&pfd, 1, 10);
            }
        }
    });
}

void PtyPeer::stopFlood() {
    m_flooding = false;
    if (m_flood.joinable()) {
        m_flood.join();
    }
}

std::string PtyPeer::received() {
    readAvailable();
    return m_received;
}

bool PtyPeer::waitUntilLinkCanRead(int timeoutMs) const {
    // The slave side held open here shares the link's input queue, so polling it does not
    // take anything away from the link.
    pollfd pfd{m_slave, POLLIN, 0};
    return poll(&pfd, 1, timeoutMs) == 1 && (pfd.revents & POLLIN) != 0;
}

void PtyPeer::readAvailable() {
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0) {
            return;
        }
        for (ssize_t i = 0; i < n; ++i) {
            m_received += buffer[i];
            if (m_responder) {
                const std::string reply = m_responder(buffer[i]);
                if (!reply.empty()) {
                    write(reply);
                }
            }
        }
    }
}
