/*
 * Carries SIGINT and SIGTERM from a signal handler to the Qt event loop through a pipe shared by
 * the whole process. The handler notes the signal and writes a byte; a socket notifier on the
 * reading end wakes the loop and runs the callback there, where ordinary code may run.
 */
#include "cli/interruption_signals.h"

#include "files/interruption.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace cli {

namespace {

// Written by the handler, read on the event loop.
int g_pipe[2] = {-1, -1};

void onInterruption(int signal) {
    files::noteInterruption(signal);
    // write may change errno, and the code the signal broke into may be about to read its own, so
    // it is put back.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

bool catchInterruptions() {
    // The pipe is made once and reused by later objects. Being non-blocking, a full pipe cannot
    // hold up the handler, and the draining read returns once the pipe is empty.
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = onInterruption;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 &&
           ::sigaction(SIGTERM, &action, nullptr) == 0;
}

} // namespace

InterruptionSignals::InterruptionSignals(std::function<void()> interrupted) {
    if (!catchInterruptions()) {
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated,
                     [interrupted = std::move(interrupted)] {
                         char bytes[16];
                         // Signals that arrive before the loop gets here share one call: three
                         // waiting bytes are drained together and interrupted runs once.
                         while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
                         }
                         interrupted();
                     });
}

InterruptionSignals::~InterruptionSignals() {
    // The notifier exists only if both handlers were installed. The default actions return before
    // the member is destroyed, so later signals end the program.
    if (m_notifier) {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, nullptr);
        ::sigaction(SIGTERM, &action, nullptr);
    }
}

} // namespace cli
