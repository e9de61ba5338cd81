#include "tests/support/virtual_probe_process.h"

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Only a safety net against a probe that never starts; tests do not measure time.
constexpr int kStartTimeoutMs = 10000;
} // namespace

std::string VirtualProbeProcess::binFolder() {
    const char* bin = std::getenv("QUONSTREL_BIN_DIR");
    return bin != nullptr ? bin : QUONSTREL_BIN_DIR_DEFAULT;
}

VirtualProbeProcess::VirtualProbeProcess(const std::vector<std::string>& arguments) {
    int out[2];
    if (pipe(out) != 0) {
        return;
    }
    m_pid = fork();
    if (m_pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<std::string> all{binFolder() + "/quonstrel-probe-sim"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : all) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    // The first line of its output is the device path.
    std::string line;
    while (line.empty() || line.back() != '\n') {
        pollfd pfd{out[0], POLLIN, 0};
        if (poll(&pfd, 1, kStartTimeoutMs) <= 0) {
            break;
        }
        char c = 0;
        if (read(out[0], &c, 1) != 1) {
            break;
        }
        line += c;
    }
    close(out[0]);
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
        m_device = line;
    }
}

VirtualProbeProcess::~VirtualProbeProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 100; ++i) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                return;
            }
            usleep(10000);
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
    }
}
