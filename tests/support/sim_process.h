#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The real quonstrel-probe-sim as a child process, its standard output on a pipe. Killed with
// the object if it still runs.
class SimProcess {
public:
    // Arguments after the program name, e.g. {"--fault", "silent"}.
    explicit SimProcess(const std::vector<std::string>& arguments);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // The next line of its standard output without its newline; empty when none came.
    std::string readLine();
    // Closes our end of its standard output.
    void closeOutput();
    // Stops it with signal (0: only waits) and returns its exit status, -1 if it did not exit.
    int finish(int signal);
    // SIGTERM, then SIGKILL when it has not ended soon after.
    void stop();
    // Sends it signal and returns at once (SIGSTOP, SIGCONT).
    void signal(int signal);

private:
    pid_t m_pid = -1;
    int m_stdout = -1;
};

// Reads from fd until the text ends with endMark (nothing after it is taken), the other end
// closes, or a safety net of seconds passes: never a measurement, only so a broken peer fails
// the test instead of hanging it.
std::string readUntil(int fd, char endMark);
