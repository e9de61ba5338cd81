/*
 * Keeps the first signal in one process-wide flag, set by a handler and polled by the writer, and
 * blocks both signals in the calling thread while an InterruptionsHeld lives.
 */
#include "files/interruption.h"

#include <csignal>

#include <pthread.h>

namespace files {

namespace {

volatile std::sig_atomic_t g_signal = 0;

sigset_t interruptions() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

void noteInterruption(int signal) noexcept {
    if (g_signal == 0) {
        g_signal = signal;
    }
}

int interruption() noexcept {
    return g_signal;
}

InterruptionsHeld::InterruptionsHeld() {
    const sigset_t set = interruptions();
    // The old mask is put back only when this call worked, as m_before is filled only then.
    m_held = ::pthread_sigmask(SIG_BLOCK, &set, &m_before) == 0;
}

InterruptionsHeld::~InterruptionsHeld() {
    if (m_held) {
        ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    }
}

} // namespace files
