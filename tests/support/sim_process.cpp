/*
 * Starts the simulator with its standard output on a pipe and reaps it in finish(), stop() or the
 * destructor, whichever comes first. m_pid and m_stdout are -1 when there is no child or no pipe,
 * and the methods test them before acting, so calls after a failed start or a finished child do
 * nothing.
 */
#include "tests/support/sim_process.h"

#include "tests/support/bin_folder.h"

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Bounds the wait for each single byte, not for the whole text.
constexpr int kGiveUpMs = 10000;
} // namespace

std::string readUntil(int fd, char endMark) {
    std::string text;
    while (text.empty() || text.back() != endMark) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, kGiveUpMs) <= 0) {
            break;
        }
        // A byte at a time, so nothing after the end mark is taken.
        char c = 0;
        // A closed far end wakes poll too; read then returns 0 and the text so far is returned.
        if (read(fd, &c, 1) != 1) {
            break;
        }
        text += c;
    }
    return text;
}

SimProcess::SimProcess(const std::vector<std::string>& arguments) {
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
        argv.reserve(all.size() + 1);
        for (std::string& argument : all) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held this write end, the pipe would never report end of file after the
    // child's exit.
    close(out[1]);
    m_stdout = out[0];
}

SimProcess::~SimProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    closeOutput();
}

std::string SimProcess::readLine() {
    if (m_stdout < 0) {
        return {};
    }
    std::string line = readUntil(m_stdout, '\n');
    // A line cut short by the time-out or the child's end is dropped, not passed off as whole.
    if (line.empty() || line.back() != '\n') {
        return {};
    }
    line.pop_back();
    return line;
}

void SimProcess::closeOutput() {
    if (m_stdout >= 0) {
        close(m_stdout);
        m_stdout = -1;
    }
}

int SimProcess::finish(int signal) {
    if (m_pid <= 0) {
        return -1;
    }
    if (signal != 0) {
        kill(m_pid, signal);
    }
    int status = 0;
    const pid_t done = waitpid(m_pid, &status, 0);
    // Forgotten once waited for: the system may give the number to another process, which the
    // destructor would then kill.
    m_pid = -1;
    return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void SimProcess::stop() {
    if (m_pid <= 0) {
        return;
    }
    kill(m_pid, SIGTERM);
    int status = 0;
    // 100 tries, 10 ms apart, give it about one second to end by itself.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        usleep(10000);
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

void SimProcess::signal(int signal) {
    if (m_pid > 0) {
        kill(m_pid, signal);
    }
}
