#include "tests/support/temp_dir.h"
#include "tools/probe-sim/capture_file.h"
#include "tools/probe-sim/demo_capture.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// A safety net so a broken probe fails the test instead of hanging it; never a measurement.
constexpr int kGiveUpMs = 10000;

std::string simPath() {
    const char* bin = std::getenv("QUONSTREL_BIN_DIR");
    return std::string(bin != nullptr ? bin : QUONSTREL_BIN_DIR_DEFAULT) + "/quonstrel-probe-sim";
}

// Reads from fd until the text ends with endMark, the line closes, or the safety net.
std::string readUntil(int fd, char endMark) {
    std::string text;
    while (text.empty() || text.back() != endMark) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, kGiveUpMs) <= 0) {
            break;
        }
        char buffer[512];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

// The real executable, its standard output on a pipe.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string>& arguments) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<std::string> all{simPath()};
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
        m_stdout = out[0];
    }

    ~SimProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        closeDevice();
        if (m_stdout >= 0) {
            close(m_stdout);
        }
    }

    // The first line of standard output, without its newline.
    std::string firstLine() {
        std::string line = readUntil(m_stdout, '\n');
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        return line;
    }

    bool openDevice(const std::string& path) {
        m_device = open(path.c_str(), O_RDWR | O_NOCTTY);
        if (m_device < 0) {
            return false;
        }
        termios settings{};
        tcgetattr(m_device, &settings);
        cfmakeraw(&settings);
        return tcsetattr(m_device, TCSANOW, &settings) == 0;
    }

    std::string command(const std::string& bytes, char endMark = '^') {
        if (write(m_device, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            return "write failed";
        }
        return readUntil(m_device, endMark);
    }

    void closeDevice() {
        if (m_device >= 0) {
            close(m_device);
            m_device = -1;
        }
    }

    // Stops it with signal (0: only waits) and returns its exit status, -1 if it did not exit.
    int finish(int signal) {
        if (signal != 0) {
            kill(m_pid, signal);
        }
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, 0);
        m_pid = -1;
        return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_stdout = -1;
    int m_device = -1;
};

TEST(ProbeSimEndToEnd, AnswersOverItsPseudoTerminalAndCleansUp) {
    TempDir dir;
    const std::string link = dir.file("probe");
    std::ofstream(link) << "a stale file the link replaces";
    SimProcess sim({"--link", link});
    const std::string device = sim.firstLine();
    ASSERT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), device);

    ASSERT_TRUE(sim.openDevice(link));
    EXPECT_EQ(sim.command("W"), "{QSIM-1.0}^");
    EXPECT_EQ(sim.command("C"), "{ 209 193 161}^");
    EXPECT_EQ(sim.command("1"), "^");
    EXPECT_EQ(sim.command("\x09"), "^");
    EXPECT_EQ(sim.command("C"), "{   9 193 161}^");

    std::string expected;
    for (const std::string& frame : probesim::demoEdgeFrames()) {
        expected += frame + "\r\n";
    }
    EXPECT_EQ(sim.command("X"), expected + "^");
    EXPECT_EQ(sim.command("R"), "^");
    EXPECT_EQ(sim.command("X"), "^");

    // The line stays up while the front end closes and reopens the device.
    sim.closeDevice();
    ASSERT_TRUE(sim.openDevice(device));
    EXPECT_EQ(sim.command("W"), "{QSIM-1.0}^");

    EXPECT_EQ(sim.finish(SIGTERM), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

struct RunCase {
    std::vector<std::string> arguments;
    std::string sent;
    std::string answer;
};

TEST(ProbeSimEndToEnd, OptionsShapeTheAnswers) {
    TempDir dir;
    ASSERT_TRUE(
        probesim::writeCaptureFile(dir.file("one.cap"), {"{0001 2 00001 00002 2 00003 00004}"}));
    const RunCase cases[] = {
        {{"--version", "PIC v9"}, "W", "{PIC v9}^"},
        {{"--pace"}, "W", "{QSIM-1.0}^"},
        {{"--capture", dir.file("one.cap")}, "X", "{0001 2 00001 00002 2 00003 00004}\r\n^"},
        {{"--fault", "split"}, "W", "{QSIM-1.0}^"},
        {{"--fault", "open-frame"}, "W", "{QSIM-1.0^"},
        {{"--fault", "malformed"}, "C", "{ 209  1A 161}^"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        SimProcess sim(c.arguments);
        ASSERT_TRUE(sim.openDevice(sim.firstLine()));
        EXPECT_EQ(sim.command(c.sent), c.answer);
        EXPECT_EQ(sim.finish(SIGINT), 0);
    }
}

TEST(ProbeSimEndToEnd, HangUpClosesTheLineInTheMiddleOfTheReply) {
    SimProcess sim({"--fault", "hangup"});
    ASSERT_TRUE(sim.openDevice(sim.firstLine()));
    EXPECT_EQ(sim.command("W"), "{QSIM");
    EXPECT_EQ(sim.finish(0), 0);
}

TEST(ProbeSimEndToEnd, ExitStatusOfBadStarts) {
    TempDir dir;
    EXPECT_EQ(SimProcess({"--help"}).finish(0), 0);
    EXPECT_EQ(SimProcess({"--fault", "never"}).finish(0), 2);
    EXPECT_EQ(SimProcess({"--capture", dir.file("absent.cap")}).finish(0), 1);
}

} // namespace
