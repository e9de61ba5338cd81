// Two programs on one device through two names: the first owns it, the second is refused.
#include "tests/cli/cli_fixture.h"
#include "tests/support/bin_folder.h"
#include "tests/support/timeouts.h"
#include "tests/support/unprivileged.h"
#include "tests/support/virtual_probe_process.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// 40 table lines, about 0.75 s at the line rate: the first download is still under way when
// the virtual probe is stopped.
std::vector<std::string> tableLines() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 40; ++i) {
        lines.push_back("{0001 1 00000 " + std::to_string(10000 + i * 100) + " 1 00000 " +
                        std::to_string(10050 + i * 100) + "}");
    }
    return lines;
}

// Whether the process has the device open, polled with a bound that only keeps a broken
// program from hanging the test.
bool holdsOpen(const std::string& device, qint64 pid) {
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (int i = 0; i < 2000; ++i) {
        std::error_code error;
        for (const fs::directory_entry& fd : fs::directory_iterator(fds, error)) {
            if (fs::read_symlink(fd.path(), error) == device) {
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class DeviceOwner : public CliEndToEnd {
protected:
    // The tool and the folders it works in, reachable and writable by whoever runs it.
    void SetUp() override {
        CliEndToEnd::SetUp();
        m_tool = m_dir.file("quonstrel-cli");
        fs::copy_file(binFolder() + "/quonstrel-cli", m_tool);
        for (const char* folder : {"first", "second"}) {
            fs::create_directory(m_dir.path() / folder);
            fs::permissions(m_dir.path() / folder, fs::perms::all);
        }
        fs::permissions(m_tool, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        fs::permissions(m_dir.path(), fs::perms::others_exec, fs::perm_options::add);
    }

    // quonstrel-cli started with arguments in the folder of that name, as nobody when asked.
    void start(QProcess& process, const char* folder, const QStringList& arguments,
               bool asNobody) const {
        process.setWorkingDirectory(QString::fromStdString(m_dir.file(folder)));
        if (asNobody) {
            process.setChildProcessModifier(
                [ids = m_nobody] { dropRootForGood(ids.first, ids.second); });
        }
        process.start(QString::fromStdString(m_tool), arguments);
        ASSERT_TRUE(process.waitForStarted());
    }

    // Runs the same download twice through two names, as root or as another user: the second,
    // started while the first owns the device, is refused and writes nothing; the first is
    // not disturbed.
    void contend(bool asNobody) {
        VirtualProbeProcess probe(
            {"--capture", captureFile(tableLines()), "--pace", "--link", m_dir.file("probe")});
        ASSERT_FALSE(probe.device().empty());
        ::chmod(probe.device().c_str(), 0666);
        const QString device = QString::fromStdString(probe.device());
        const QString link = QString::fromStdString(m_dir.file("probe"));
        // Each goes by the name the other does not use.
        const QString firstName = asNobody ? link : device;
        const QString secondName = asNobody ? device : link;

        QProcess first;
        start(first, "first",
              {"--port", firstName, "--timeout", QString::number(kNeverReplyTimeoutMs), "download",
               "--report", file("first/report.txt")},
              asNobody);
        // Once it owns the device, the probe stops in the middle of its reply: the first waits.
        ASSERT_TRUE(holdsOpen(probe.device(), first.processId()))
            << "the first download never opened the device";
        probe.signal(SIGSTOP);

        QProcess second;
        start(second, "second",
              {"--port", secondName, "download", "--report", file("second/report.txt")}, asNobody);
        ASSERT_TRUE(second.waitForFinished(30000));
        probe.signal(SIGCONT);
        ASSERT_NE(second.exitCode(), kCouldNotDropRoot) << "could not run the tool as nobody";
        EXPECT_EQ(second.exitCode(), 4);
        EXPECT_EQ(second.readAllStandardError().toStdString(),
                  QStringLiteral("quonstrel-cli: No se puede abrir el puerto %1: está en uso por "
                                 "otro programa (quonstrel-cli, proceso %2). Ciérrelo, o espere a "
                                 "que termine, y vuelva a intentarlo.\n")
                      .arg(secondName)
                      .arg(first.processId())
                      .toStdString());
        EXPECT_EQ(second.readAllStandardOutput(), QByteArray());
        EXPECT_TRUE(fs::is_empty(m_dir.path() / "second")) << "the second wrote something";

        ASSERT_TRUE(first.waitForFinished(30000));
        EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().constData();
        // The same download alone gives the same report: nothing was taken from the first.
        const CliRun alone = cli(probe, {"download"});
        ASSERT_EQ(alone.exitCode, 0) << alone.err.constData();
        QFile report(file("first/report.txt"));
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        EXPECT_EQ(report.readAll(), alone.out);
    }

    std::string m_tool;
    std::pair<uid_t, gid_t> m_nobody{0, 0};
};

TEST_F(DeviceOwner, ASecondProgramThroughAnotherNameIsRefusedEvenForRoot) {
    contend(false);
}

TEST_F(DeviceOwner, ASecondProgramThroughAnotherNameIsRefusedForAnOrdinaryUser) {
    if (::geteuid() == 0 && !nobodyIds(m_nobody.first, m_nobody.second)) {
        GTEST_SKIP() << "running as root and the system has no user nobody to test as";
    }
    contend(::geteuid() == 0);
}

} // namespace
