/*
 * Runs the simulator as a separate process and talks to it over its pseudo-terminal as a front end
 * would. A test starts a SimProcess with command-line arguments, reads the device path from its
 * first output line, opens that path through Terminal and compares the answers byte for byte. The
 * process is then ended with finish(), whose result is the exit status. The cases cover a plain
 * session, options that change the answers, a line that closes half way through a reply, and
 * starts that fail.
 */
#include "tests/support/sim_process.h"
#include "tests/support/temp_dir.h"
#include "tools/probe-sim/capture_file.h"
#include "tools/probe-sim/demo_capture.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// The front end's end of the probe's pseudo-terminal, raw.
class Terminal {
public:
    Terminal() = default;
    ~Terminal() { close(); }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Raw mode turns off echo, line buffering and newline translation, so a reply that ends in "^"
    // arrives without waiting for a newline and CR LF stays as sent. O_NOCTTY keeps the device
    // from becoming the test's controlling terminal. The descriptor is overwritten here, so call
    // close() before opening again.
    bool open(const std::string& path) {
        m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
        if (m_fd < 0) {
            return false;
        }
        termios settings{};
        tcgetattr(m_fd, &settings);
        cfmakeraw(&settings);
        return tcsetattr(m_fd, TCSANOW, &settings) == 0;
    }

    // Sends bytes and reads the answer up to endMark.
    std::string command(const std::string& bytes, char endMark = '^') {
        if (write(m_fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            return "write failed";
        }
        return readUntil(m_fd, endMark);
    }

    // Setting the descriptor back to -1 makes a second close harmless, as when the destructor
    // follows an explicit call.
    void close() {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd = -1;
};

TEST(ProbeSimEndToEnd, AnswersOverItsPseudoTerminalAndCleansUp) {
    TempDir dir;
    const std::string link = dir.file("probe");
    std::ofstream(link) << "a stale file the link replaces";
    SimProcess sim({"--link", link});
    // The link is looked at once this line has arrived, so the simulator has to create it before
    // it prints the device path.
    const std::string device = sim.readLine();
    ASSERT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), device);

    Terminal line;
    ASSERT_TRUE(line.open(link));
    EXPECT_EQ(line.command("W"), "{QSIM-1.0}^");
    EXPECT_EQ(line.command("C"), "{ 209 193 161}^");
    // The digit picks an option and the next byte is its new value; each gets its own end mark.
    // Byte 0x09 turns the first option from 209 into 9, padded to three columns.
    EXPECT_EQ(line.command("1"), "^");
    EXPECT_EQ(line.command("\x09"), "^");
    EXPECT_EQ(line.command("C"), "{   9 193 161}^");

    std::string expected;
    for (const std::string& frame : probesim::demoEdgeFrames()) {
        expected += frame + "\r\n";
    }
    EXPECT_EQ(line.command("X"), expected + "^");
    EXPECT_EQ(line.command("R"), "^");
    EXPECT_EQ(line.command("X"), "^");

    // The line stays up while the front end closes and reopens the device.
    line.close();
    ASSERT_TRUE(line.open(device));
    EXPECT_EQ(line.command("W"), "{QSIM-1.0}^");

    EXPECT_EQ(sim.finish(SIGTERM), 0);
    // symlink_status does not follow the link, so a link left dangling after the device is gone
    // would still count as existing.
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
        Terminal line;
        ASSERT_TRUE(line.open(sim.readLine()));
        EXPECT_EQ(line.command(c.sent), c.answer);
        EXPECT_EQ(sim.finish(SIGINT), 0);
    }
}

TEST(ProbeSimEndToEnd, HangUpClosesTheLineInTheMiddleOfTheReply) {
    SimProcess sim({"--fault", "hangup"});
    Terminal line;
    ASSERT_TRUE(line.open(sim.readLine()));
    // "{QSIM-1.0}" has ten characters, of which five arrive. No end mark follows, so the read has
    // to end with the closing of the line.
    EXPECT_EQ(line.command("W"), "{QSIM");
    EXPECT_EQ(sim.finish(0), 0);
}

TEST(ProbeSimEndToEnd, ExitStatusOfBadStarts) {
    TempDir dir;
    // Help exits with 0, a capture file that cannot be read with 1 and a bad command line with 2.
    EXPECT_EQ(SimProcess({"--help"}).finish(0), 0);
    EXPECT_EQ(SimProcess({"--fault", "never"}).finish(0), 2);
    EXPECT_EQ(SimProcess({"--capture", dir.file("absent.cap")}).finish(0), 1);
}

} // namespace
