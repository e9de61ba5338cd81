/*
 * Measures peak resident memory in two ways. runMeasured() forks a program, sends its output to
 * unlinked temporary files, and takes the peak from the wait4 that reaps it. peakMemoryKb() and
 * resetPeakMemory() work on the calling process through /proc/self.
 */
#include "tests/support/peak_memory.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Rewinds first, since the child's writes moved the file offset that parent and child share.
std::string readAll(int fd) {
    std::string text;
    ::lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n = 0; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// An unnamed file for a child's output: no pipe to drain while it runs.
int scratchFile() {
    char name[] = "/tmp/quonstrel-run-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd >= 0) {
        ::unlink(name);
    }
    return fd;
}

} // namespace

MeasuredRun runMeasured(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& folder, int giveUpMs) {
    MeasuredRun run;
    const int out = scratchFile();
    const int err = scratchFile();
    if (out < 0 || err < 0) {
        return run;
    }
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of all, which must not change from here on. Building the
    // array before the fork leaves only system calls for the child.
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(giveUpMs);
    // wait4 returns 0 while the child still runs. The deadline is looked at between sleeps of 5
    // ms, so a run may pass it by about that much before it is killed.
    while (pid > 0 && ::wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal, the SIGKILL above included, keeps the exit code -1; a failed
    // chdir or exec shows as 127.
    if (pid > 0 && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.peakKb = usage.ru_maxrss;
    run.out = readAll(out);
    run.err = readAll(err);
    ::close(out);
    ::close(err);
    return run;
}

long peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // From "VmHWM:     5120 kB", substr(6) leaves the blanks and the number; stol skips
            // the blanks and stops before the unit, giving 5120.
            return std::stol(line.substr(6));
        }
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool resetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The byte reaches the kernel only at the flush, so a refusal shows in the stream's state only
    // after it.
    clear.flush();
    return static_cast<bool>(clear);
}
