#pragma once

#include <csignal>

// A program that catches SIGINT and SIGTERM notes them here from its handler, and the checked
// writer looks before it puts any output into place: an interrupted command then writes none.
namespace files {

// Called from a signal handler: async-signal-safe.
void noteInterruption(int signal) noexcept;

// The signal noted first; 0 while none came.
int interruption() noexcept;

// SIGINT and SIGTERM held back while it lives, so a commit of several renames is not cut in
// two: a signal that comes meanwhile is delivered, and noted, once it ends.
class InterruptionsHeld {
public:
    InterruptionsHeld();
    ~InterruptionsHeld();
    InterruptionsHeld(const InterruptionsHeld&) = delete;
    InterruptionsHeld& operator=(const InterruptionsHeld&) = delete;

private:
    sigset_t m_before{};
    bool m_held = false;
};

} // namespace files
