#pragma once

namespace cli {

// What quonstrel-cli tells the script that ran it.
enum class ExitStatus {
    Done = 0,
    NoAnswer = 1,   // the probe did not answer in time
    Differs = 1,    // compare, download --expect: the capture differs from the reference
    Usage = 2,      // wrong usage
    BadReply = 3,   // the probe's reply could not be read, or its capture not trimmed as asked
    CannotOpen = 4, // a port or file that cannot be opened or written
    // Ended by SIGINT or SIGTERM: 128 plus the signal's number, as shells tell a program the
    // signal ended.
    Interrupted = 130,
    Terminated = 143
};

inline int exitCode(ExitStatus status) {
    return static_cast<int>(status);
}

} // namespace cli
