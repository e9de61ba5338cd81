#pragma once

#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

// User and system CPU time of a usage record, in seconds.
inline double cpuSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One whole run of a program.
struct Timed {
    double wallS = -1; // negative when the run failed
    double cpuS = 0;   // the child's, user and system
    long peakKb = 0;   // the child's largest resident set, in kilobytes
};

// Where a timed run's standard input comes from and its standard output goes.
struct RunStreams {
    std::string input = "/dev/null";
    std::string output = "/dev/null"; // made or emptied first
};

// Runs a program to its end in folder, timed from before fork to its exit, its standard streams
// as given and its standard error to /dev/null when it is expected to fail; a run that ends
// with another exit status than expected fails. A program named without a folder is looked for
// on PATH.
inline Timed timedRun(std::vector<std::string> arguments, const std::string& folder, int expected,
                      const RunStreams& streams = {}) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(streams.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = open(streams.input.c_str(), O_RDONLY);
        const int null = open("/dev/null", O_WRONLY);
        if (out < 0 || in < 0 || null < 0 || dup2(out, STDOUT_FILENO) < 0 ||
            dup2(in, STDIN_FILENO) < 0 || (expected != 0 && dup2(null, STDERR_FILENO) < 0) ||
            chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {WIFEXITED(status) && WEXITSTATUS(status) == expected ? wall : -1, cpuSeconds(usage),
            usage.ru_maxrss};
}

} // namespace bench
