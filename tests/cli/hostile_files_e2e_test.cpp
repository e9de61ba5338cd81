// quonstrel-cli among hostile names and interruptions: a trace name that is a link, standard
// output by another name, a link made while rounds run, SIGTERM or SIGKILL in the middle of a
// round, and a port node that answers with an I/O error.
#include "capture/capture_file.h"
#include "files/system_reason.h"
#include "probe/config_reply.h"
#include "probe/port_lock_file.h"
#include "probe/value_table.h"
#include "reports/values_report.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/unprivileged.h"
#include "tools/probe-sim/demo_capture.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

capture::Channels demoChannels() {
    capture::Channels channels{};
    probe::applyConfigBytes(channels, probe::ConfigBytes{209, 193, 161});
    probe::applyValueTable(channels, probe::parseValueTable(probesim::demoEdgeFrames()));
    return channels;
}

QByteArray demoReport() {
    QByteArray text;
    for (const std::string& line : reports::valuesReport(demoChannels())) {
        text += QByteArray::fromStdString(line) + '\n';
    }
    return text;
}

// Polls until done() holds, with a bound that only keeps a broken program from hanging the test.
bool eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class HostileFiles : public CliEndToEnd {
protected:
    void SetUp() override {
        CliEndToEnd::SetUp();
        m_demo = file("demo.qcap");
        ASSERT_TRUE(writeBytes(
            m_demo, QByteArray::fromStdString(capture::captureFileText(demoChannels()))));
    }

    QString trace() const {
        return QString::fromStdString((m_work.path() / "Quonstrel.trc").string());
    }

    QString m_demo;
};

// The trace is written over no file a link at its name leads to, and no input or other output
// may be it: the reference a link points the trace at, a file of someone else's in a shared
// folder, a capture saved under the trace's name.
TEST_F(HostileFiles, TheTraceFollowsNoLinkAndIsInTheRuleOfTheFiles) {
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    // A shared folder anyone may write in, as /tmp.
    fs::permissions(m_work.path(), fs::perms::all | fs::perms::sticky_bit);
    const QByteArray golden = fileBytes(m_demo);
    const QString victim = file("victim.txt");
    ASSERT_TRUE(writeBytes(victim, "someone else's\n"));
    uid_t nobody = 0;
    gid_t nogroup = 0;
    const bool otherUser = nobodyIds(nobody, nogroup);

    const struct {
        const char* name;
        QString linkedTo; // empty: no link at the trace's name
        QStringList arguments;
        int exitCode;
        const char* errorPart;
    } cases[] = {
        {"the reference",
         m_demo,
         {"compare", m_demo},
         2,
         "el fichero de traza nombra la referencia que se lee"},
        {"another's file",
         victim,
         {"download", "--report", file("r.txt")},
         4,
         "es un enlace simbólico, que no se sigue"},
        {"a capture saved as the trace",
         {},
         {"download", "--save", trace()},
         2,
         "el fichero de traza y --save nombran el mismo fichero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(trace().toStdString());
        if (!c.linkedTo.isEmpty()) {
            fs::create_symlink(c.linkedTo.toStdString(), trace().toStdString());
            if (otherUser) {
                // Made by another user, as a hostile one in the shared folder would.
                ASSERT_EQ(::lchown(trace().toLocal8Bit().constData(), nobody, nogroup) == 0,
                          ::geteuid() == 0);
            }
        }
        const CliRun run = cli(probe, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.constData();
        EXPECT_TRUE(run.err.contains(c.errorPart)) << run.err.constData();
        EXPECT_EQ(fileBytes(m_demo), golden);
        EXPECT_EQ(fileBytes(victim), "someone else's\n");
        EXPECT_FALSE(QFile::exists(file("r.txt")));
    }
}

// /dev/stdout and its other names are standard output itself: a file it appends to keeps what
// it held, a pipe is written, and they count as "-".
TEST_F(HostileFiles, StandardOutputByAnyNameIsWrittenAsStandardOutput) {
    for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        SCOPED_TRACE(name);
        const QString log = file("app.log");
        ASSERT_TRUE(writeBytes(log, "prior\n"));
        CliSetup appended;
        appended.standardOutputFile = log;
        appended.appendOutput = true;
        const CliRun toFile = runCli({"show", m_demo, "--report", name}, work(), {}, appended);
        EXPECT_EQ(toFile.exitCode, 0) << toFile.err.constData();
        EXPECT_EQ(fileBytes(log), "prior\n" + demoReport());

        const CliRun toPipe = cliWithoutProbe({"show", m_demo, "--report", name});
        EXPECT_EQ(toPipe.exitCode, 0) << toPipe.err.constData();
        EXPECT_EQ(toPipe.out, demoReport());

        for (const QStringList& twice : {QStringList{"--report", "-", "--csv", name},
                                         QStringList{"--stats", "--report", name}}) {
            const CliRun run = runCli(QStringList{"show", m_demo} + twice, work(), {}, appended);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_TRUE(run.err.contains("solo una salida puede ir a la salida estándar"))
                << run.err.constData();
        }
        const CliRun json =
            runCli({"show", m_demo, "--json", "--report", name}, work(), {}, appended);
        EXPECT_EQ(json.exitCode, 2);
        EXPECT_TRUE(json.err.contains("con --json la salida estándar es el documento JSON"))
            << json.err.constData();
        EXPECT_EQ(fileBytes(log), "prior\n" + demoReport());
    }
}

// An output whose rename the system refuses (another user's file in a sticky folder): the
// command fails and its JSON document, which would list the file, is not printed.
TEST_F(HostileFiles, ARefusedRenamePrintsNoDocument) {
    uid_t uid = 0;
    gid_t gid = 0;
    if (::geteuid() != 0 || !nobodyIds(uid, gid)) {
        GTEST_SKIP() << "needs root and the user nobody: root's file, nobody's run";
    }
    const std::string tool = m_dir.file("quonstrel-cli");
    fs::copy_file(binFolder() + "/quonstrel-cli", tool);
    fs::permissions(tool, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec |
                              fs::perms::group_read | fs::perms::group_exec);
    fs::permissions(m_dir.path(), fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(m_demo.toStdString(), fs::perms::others_read, fs::perm_options::add);
    const fs::path shared = m_dir.path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const QString taken = QString::fromStdString((shared / "taken.qcap").string());
    ASSERT_TRUE(writeBytes(taken, "root's"));
    fs::permissions(taken.toStdString(), fs::perms::all);
    QProcess run;
    run.setWorkingDirectory(QString::fromStdString(shared.string()));
    run.setChildProcessModifier([uid, gid] { dropRootForGood(uid, gid); });
    run.start(QString::fromStdString(tool), {"show", m_demo, "--json", "--save", taken});
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_NE(run.exitCode(), kCouldNotDropRoot);
    EXPECT_EQ(run.exitCode(), 4);
    EXPECT_TRUE(run.readAllStandardError().contains(
        QByteArray::fromStdString("taken.qcap: " + files::systemReason(EPERM))));
    EXPECT_EQ(run.readAllStandardOutput(), QByteArray());
    EXPECT_EQ(fileBytes(taken), "root's");
    for (const auto& entry : fs::directory_iterator(shared)) {
        EXPECT_EQ(entry.path().filename(), "taken.qcap");
    }
}

// A link made while the rounds run, at a later round's name, leading to the reference: that
// round fails as wrong usage and writes nothing; the reference is whole.
TEST_F(HostileFiles, ALinkMadeBetweenRoundsIsCaughtWhenItsRoundWrites) {
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    const QByteArray golden = fileBytes(m_demo);
    QProcess rounds;
    rounds.setWorkingDirectory(work());
    rounds.start(QString::fromStdString(binFolder() + "/quonstrel-cli"),
                 {"--port", QString::fromStdString(probe.device()), "download", "--repeat", "3",
                  "--interval", "1000", "--expect", m_demo, "--save", file("r{n}.qcap")});
    ASSERT_TRUE(rounds.waitForStarted());
    ASSERT_TRUE(eventually([&] { return QFile::exists(file("r1.qcap")); }));
    fs::create_symlink(m_demo.toStdString(), file("r3.qcap").toStdString());
    ASSERT_TRUE(rounds.waitForFinished(60000));
    const QByteArray err = rounds.readAllStandardError();
    EXPECT_EQ(rounds.exitCode(), 2) << err.constData();
    EXPECT_TRUE(err.contains("ronda 3: --save nombra la referencia que se lee")) << err.constData();
    EXPECT_EQ(fileBytes(m_demo), golden);
    EXPECT_TRUE(QFile::exists(file("r2.qcap")));
    EXPECT_TRUE(fs::is_symlink(file("r3.qcap").toStdString()));
}

// SIGTERM and SIGINT in the middle of a round end the tool cleanly: 143 or 130, the finished
// round's file kept, the current one's not written, the trace saying so, and the port and its
// lock file free for another user at once. A run killed outright (SIGKILL) leaves its lock file,
// which then locks nobody out.
class Interrupted : public HostileFiles {
protected:
    // 40 table lines, about 0.75 s at the line rate: a round is still under way when signalled.
    std::vector<std::string> tableLines() {
        std::vector<std::string> lines;
        for (int i = 1; i <= 40; ++i) {
            lines.push_back("{0001 1 00000 " + std::to_string(10000 + i * 100) + " 1 00000 " +
                            std::to_string(10050 + i * 100) + "}");
        }
        return lines;
    }

    // Another user's version against the device; skipped where there is no other user.
    void otherUserRuns(const std::string& device) {
        uid_t uid = 0;
        gid_t gid = 0;
        if (::geteuid() != 0 || !nobodyIds(uid, gid)) {
            return;
        }
        const std::string tool = m_dir.file("quonstrel-cli");
        if (!fs::exists(tool)) {
            fs::copy_file(binFolder() + "/quonstrel-cli", tool);
        }
        fs::permissions(tool, fs::perms::owner_all | fs::perms::others_read |
                                  fs::perms::others_exec | fs::perms::group_read |
                                  fs::perms::group_exec);
        fs::permissions(m_dir.path(), fs::perms::others_exec, fs::perm_options::add);
        const fs::path folder = m_dir.path() / "other";
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::all);
        QProcess other;
        other.setWorkingDirectory(QString::fromStdString(folder.string()));
        other.setChildProcessModifier([uid, gid] { dropRootForGood(uid, gid); });
        other.start(QString::fromStdString(tool),
                    {"--port", QString::fromStdString(device), "version"});
        ASSERT_TRUE(other.waitForFinished(30000));
        ASSERT_NE(other.exitCode(), kCouldNotDropRoot);
        EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().constData();
        EXPECT_EQ(other.readAllStandardOutput(), "QSIM-1.0\n");
    }

    // Starts two paced rounds; returns once the second is under way.
    void startRounds(QProcess& rounds, const VirtualProbeProcess& probe) {
        rounds.setWorkingDirectory(work());
        rounds.start(QString::fromStdString(binFolder() + "/quonstrel-cli"),
                     {"--port", QString::fromStdString(probe.device()), "download", "--repeat", "2",
                      "--json", "--save", file("r{n}.qcap")});
        ASSERT_TRUE(rounds.waitForStarted());
        ASSERT_TRUE(eventually([&] { return QFile::exists(file("r1.qcap")); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
};

TEST_F(Interrupted, BySigtermOrSigintTheToolEndsCleanly) {
    VirtualProbeProcess probe({"--capture", captureFile(tableLines()), "--pace"});
    ASSERT_FALSE(probe.device().empty());
    ::chmod(probe.device().c_str(), 0666);
    const std::string lockFile = "/var/lock/" + probe::portLockFileName(probe.device());
    for (const auto& [signal, exitCode, name] :
         {std::tuple{SIGTERM, 143, "SIGTERM"}, std::tuple{SIGINT, 130, "SIGINT"}}) {
        SCOPED_TRACE(name);
        fs::remove(file("r1.qcap").toStdString());
        QProcess rounds;
        startRounds(rounds, probe);
        ::kill(static_cast<pid_t>(rounds.processId()), signal);
        ASSERT_TRUE(rounds.waitForFinished(30000));
        EXPECT_EQ(rounds.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(rounds.exitCode(), exitCode);
        EXPECT_TRUE(rounds.readAllStandardError().contains(QByteArray("Interrumpido por ") + name +
                                                           "; las rondas terminadas conservan"));
        EXPECT_EQ(rounds.readAllStandardOutput(), QByteArray()); // no document
        EXPECT_TRUE(QFile::exists(file("r1.qcap")));
        EXPECT_FALSE(QFile::exists(file("r2.qcap")));
        EXPECT_TRUE(fileBytes(trace()).endsWith(QByteArray("[interrumpido por ") + name + "]\r\n"));
        EXPECT_FALSE(fs::exists(lockFile));
        for (const auto& entry : fs::directory_iterator(m_dir.path())) {
            EXPECT_NE(entry.path().filename().string().rfind(".qt", 0), 0u) << entry.path();
        }
        otherUserRuns(probe.device());
    }
}

TEST_F(Interrupted, AStaleLockFileOfAKilledRunLocksNobodyOut) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root: root's lock file in the shared lock folder is the case";
    }
    VirtualProbeProcess probe({"--capture", captureFile(tableLines()), "--pace"});
    ASSERT_FALSE(probe.device().empty());
    ::chmod(probe.device().c_str(), 0666);
    const std::string lockFile = "/var/lock/" + probe::portLockFileName(probe.device());
    QProcess rounds;
    startRounds(rounds, probe);
    rounds.kill();
    ASSERT_TRUE(rounds.waitForFinished(30000));
    ASSERT_TRUE(fs::exists(lockFile)) << "the killed run left no lock file to test with";
    // The virtual probe holds its end of the terminal open, so the exclusive-open flag the
    // killed run set outlives it, as it never would on a device whose last user has gone.
    const int fd = ::open(probe.device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
    otherUserRuns(probe.device());
    // Root's own next run takes the stale file over.
    const CliRun root = cli(probe, {"version"});
    EXPECT_EQ(root.exitCode, 0) << root.err.constData();
    EXPECT_FALSE(fs::exists(lockFile));
}

// The process strace runs, once it has started it.
pid_t tracee(qint64 strace) {
    pid_t found = 0;
    eventually([&] {
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(strace));
        if (children.open(QIODevice::ReadOnly)) {
            found = static_cast<pid_t>(children.readAll().trimmed().split(' ').front().toInt());
        }
        return found > 0;
    });
    return found;
}

// The second of three renames of a commit held up (strace's fault injection) and the tool
// signalled meanwhile: SIGINT waits for the commit, which ends whole; SIGKILL leaves the first
// output new, the others old beside their temporaries, which the next run removes.
TEST_F(HostileFiles, ACommitInterruptedBetweenItsRenames) {
    if (QProcess::execute(QStringLiteral("strace"), {QStringLiteral("-V")}) != 0) {
        GTEST_SKIP() << "no strace to hold up a rename with";
    }
    const QStringList outputs{"--report",    file("a.txt"), "--csv",
                              file("b.csv"), "--vcd",       file("c.vcd")};
    for (const int signal : {SIGINT, SIGKILL}) {
        SCOPED_TRACE(signal);
        for (const char* name : {"a.txt", "b.csv", "c.vcd"}) {
            ASSERT_TRUE(writeBytes(file(name), "old"));
        }
        QProcess traced;
        traced.setWorkingDirectory(work());
        // LeakSanitizer cannot run under ptrace: in a sanitized build it would abort the tool at
        // its exit, whatever the tool did.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (environment.contains(QStringLiteral("ASAN_OPTIONS"))) {
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                   QStringLiteral(":detect_leaks=0"));
        }
        traced.setProcessEnvironment(environment);
        traced.start(QStringLiteral("strace"),
                     QStringList{"-f", "-o", "/dev/null", "-e", "trace=renameat", "-e",
                                 "inject=renameat:delay_enter=1500000:when=2",
                                 QString::fromStdString(binFolder() + "/quonstrel-cli"), "show",
                                 m_demo} +
                         outputs);
        ASSERT_TRUE(traced.waitForStarted());
        const pid_t tool = tracee(traced.processId());
        ASSERT_GT(tool, 0);
        // The first rename is done, the second held up.
        ASSERT_TRUE(eventually([&] { return fileBytes(file("a.txt")) != "old"; }));
        ::kill(tool, signal);
        ASSERT_TRUE(traced.waitForFinished(30000));
        const std::vector<std::string> left = [&] {
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(m_dir.path())) {
                if (entry.path().filename().string().rfind(".qt", 0) == 0) {
                    names.push_back(entry.path().filename().string());
                }
            }
            return names;
        }();
        if (signal == SIGINT) {
            EXPECT_EQ(traced.exitCode(), 130);
            EXPECT_TRUE(traced.readAllStandardError().contains(
                "Interrumpido por SIGINT, con todas las salidas ya escritas"));
            for (const char* name : {"a.txt", "b.csv", "c.vcd"}) {
                EXPECT_NE(fileBytes(file(name)), "old") << name;
            }
            EXPECT_TRUE(left.empty());
        } else {
            EXPECT_NE(fileBytes(file("a.txt")), "old");
            EXPECT_EQ(fileBytes(file("b.csv")), "old");
            EXPECT_EQ(fileBytes(file("c.vcd")), "old");
            EXPECT_EQ(left.size(), 2u);
            // The next run that writes there removes them.
            const CliRun next = cliWithoutProbe({"show", m_demo, "--report", file("d.txt")});
            EXPECT_EQ(next.exitCode, 0) << next.err.constData();
            for (const std::string& name : left) {
                EXPECT_FALSE(fs::exists(m_dir.path() / name)) << name;
            }
        }
    }
}

// A node whose open the system answers with an I/O error says so, in the system's words.
TEST_F(HostileFiles, APortThatWillNotOpenGivesTheSystemsReason) {
    // A pseudo-terminal's number that no terminal has.
    unsigned minor = 1000;
    while (fs::exists("/dev/pts/" + std::to_string(minor))) {
        ++minor;
    }
    const std::string node = m_dir.file("x");
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(136, minor)) != 0) {
        GTEST_SKIP() << "cannot make a device node: " << files::systemReason(errno);
    }
    const CliRun run = cliWithoutProbe({"--port", QString::fromStdString(node), "version"});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.err.toStdString(), "quonstrel-cli: No se puede abrir el puerto " + node + ": " +
                                         files::systemReason(EIO) + "\n");
}

} // namespace
