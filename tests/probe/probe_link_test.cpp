/*
 * Checks ProbeLink, which sends a command over a serial port, gathers the reply's frames until "^"
 * and tells how the wait ended. The fixture's tests start with the link open on a pseudo-terminal
 * and look at replies, time-outs, aborts, bounds and the trace; the ProbeLinkPort tests make their
 * own link, to look at opening a port and losing it. Results come through the completion, the
 * link's signals, the bytes at the peer and the trace file. The trace is written when the port
 * closes, so a test closes the link, or has it closed, before reading it.
 */
#include "probe/port_access.h"
#include "probe/port_error.h"
#include "tests/probe/command_wait.h"
#include "tests/probe/link_fixture.h"
#include "tests/support/timeouts.h"
#include "tests/support/tiny_file_system.h"
#include "tests/support/unprivileged.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <grp.h>
#include <unistd.h>

using probe::ProbeLink;
using Result = ProbeLink::WaitResult;

using ProbeLinkTest = LinkFixture;

TEST_F(ProbeLinkTest, CompleteReplyEndsDoneWithoutWaitingForTheTimeOut) {
    struct Case {
        std::string reply;
        Lines lines;
    };
    // Only text in braces becomes a reply line: the line ends and the "xx" around {V3} are
    // dropped, and a lone "^" is a complete reply with no lines. The line end after "^" must not
    // disturb the next command.
    const Case cases[] = {
        {"{V1}^", {"{V1}"}},
        {"{V1}{V2}^", {"{V1}", "{V2}"}},
        {"\r\n{V3}\r\nxx^\r\n", {"{V3}"}},
        {"^", {}},
    };
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    QSignalSpy rx(&monitor, &probe::LinkMonitor::rxChanged);
    for (const Case& c : cases) {
        answer({{'W', c.reply}});
        EXPECT_EQ(sendAndWait(link, "W"), Result::Done) << c.reply;
        EXPECT_FALSE(link.timedOut());
        EXPECT_EQ(link.replyLines(), c.lines) << c.reply;
    }
    // The receive light comes on before it goes off, so the first signal carries true.
    ASSERT_FALSE(rx.isEmpty());
    EXPECT_TRUE(rx.first().at(0).toBool());
}

TEST_F(ProbeLinkTest, SilentProbeTimesOutAndItsLateReplyIsTracedButNotRead) {
    link.setTimeoutMs(kShortReplyTimeoutMs);
    EXPECT_EQ(sendAndWait(link, "W"), Result::TimedOut);
    EXPECT_TRUE(link.timedOut());
    EXPECT_TRUE(link.replyLines().empty());

    // The late reply belongs to no command: it reaches the trace, not the reply lines.
    QSignalSpy rx(&monitor, &probe::LinkMonitor::rxChanged);
    peer.write("{late}^");
    // No command is waiting now, so the signal is the only sign that the bytes have come in.
    ASSERT_TRUE(rx.wait(5000));
    EXPECT_TRUE(link.replyLines().empty());
    EXPECT_FALSE(link.replyEnded());

    // The next command starts with no reply lines, so an empty list shows that {late} was not
    // taken for its answer.
    answer({{'R', "^"}});
    EXPECT_EQ(sendAndWait(link, "R"), Result::Done);
    EXPECT_TRUE(link.replyLines().empty());
    EXPECT_EQ(peer.received(), "WR");
    link.close();
    QFile trace(traceFile());
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_EQ(trace.readAll(),
              QByteArray("Transmit: W\r\nReceive: {late}^\r\nTransmit: R\r\nReceive: ^\r\n"));
}

TEST_F(ProbeLinkTest, SilentProbeTimesOutAfterTheRealFiveSeconds) {
    // Runs on the default time-out, so this test takes five seconds of real time. The check on the
    // value comes first, so that another default fails at once.
    ASSERT_EQ(link.timeoutMs(), 5000);
    EXPECT_EQ(sendAndWait(link, "W"), Result::TimedOut);
    EXPECT_TRUE(link.replyLines().empty());
}

TEST_F(ProbeLinkTest, AbortWaitEndsTheWaitAtOnce) {
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    QSignalSpy started(&link, &ProbeLink::waitStarted);
    QSignalSpy finished(&link, &ProbeLink::waitFinished);
    bool waitingWhenAborted = false;
    // A timer at zero fires only when the event loop runs, that is, after send() has returned and
    // while sendAndWait is waiting.
    QTimer::singleShot(0, &link, [&] {
        waitingWhenAborted = link.isWaiting();
        link.abortWait();
    });
    EXPECT_EQ(sendAndWait(link, "W"), Result::Aborted);
    EXPECT_TRUE(waitingWhenAborted);
    EXPECT_FALSE(link.isWaiting());
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(finished.count(), 1);

    // The link is usable again, with a fresh time-out.
    answer({{'R', "^"}});
    EXPECT_EQ(sendAndWait(link, "R"), Result::Done);
}

TEST_F(ProbeLinkTest, OneCommandAtATime) {
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    // Gives back the refusal's text, or "sent" if the link took the command. A command that was
    // taken would also fail the test when it ended.
    const auto sendR = [this] {
        try {
            link.send("R", &link,
                      [](Result, const probe::CommandFailure&) { ADD_FAILURE() << "R ended"; });
            return std::string("sent");
        } catch (const probe::PortError& e) {
            return std::string(e.what());
        }
    };
    std::vector<std::string> tries;
    // Tried while "W" waits for its reply, and again once its wait has ended but its
    // completion has not been called yet.
    peer.setResponder([&](char) {
        tries.push_back(sendR());
        link.abortWait();
        tries.push_back(sendR());
        return std::string();
    });
    EXPECT_EQ(sendAndWait(link, "W"), Result::Aborted);
    // Both tries get the same refusal, because the link stays taken until the completion of "W"
    // has been called, not only until its wait ends.
    EXPECT_EQ(tries, std::vector<std::string>(2, probe::kCommandWaitingText));
    EXPECT_EQ(peer.received(), "W");
}

// The completion is called from the event loop: never inside send() or abortWait(), and not
// once its context is gone; the reply state is still that of its own command when it runs.
TEST_F(ProbeLinkTest, TheCompletionComesFromTheEventLoopAndOnlyToALiveContext) {
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    answer({{'W', "{V1}^"}, {'R', "^"}});
    std::vector<std::string> calls;
    {
        // The context dies at the end of this block, with the command still under way. The link
        // must finish the command by itself and drop the completion.
        QObject gone;
        link.send("W", &gone,
                  [&](Result, const probe::CommandFailure&) { calls.emplace_back("gone"); });
        EXPECT_TRUE(link.isWaiting());
    }
    // No completion will come, so the link's own state is polled to learn that the command is
    // over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.isWaiting(); }, 5000));
    EXPECT_TRUE(calls.empty());

    QObject context;
    link.send("R", &context, [&](Result result, const probe::CommandFailure& error) {
        calls.emplace_back(result == Result::Aborted && !error ? "aborted" : "other");
    });
    link.abortWait();
    EXPECT_TRUE(calls.empty());
    // After abortWait() the link still counts as waiting; it becomes free when the event loop
    // delivers the completion.
    EXPECT_TRUE(link.isWaiting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calls.empty(); }, 5000));
    EXPECT_EQ(calls, std::vector<std::string>{"aborted"});
    EXPECT_FALSE(link.isWaiting());

    answer({{'W', "{V2}^"}});
    Lines seen;
    // The lines are read inside the completion, the moment at which they must still belong to this
    // command.
    link.send("W", &context,
              [&](Result, const probe::CommandFailure&) { seen = link.replyLines(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.empty(); }, 5000));
    EXPECT_EQ(seen, Lines{"{V2}"});
}

TEST_F(ProbeLinkTest, ClosingDuringAWaitEndsItAndWritesTheTrace) {
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    QSignalSpy connected(&monitor, &probe::LinkMonitor::connectedChanged);
    // Closing as the byte reaches the peer makes sure that "W" is already on the line, and so in
    // the trace. A port closed by the program ends the wait as Aborted; PortLost is kept for a
    // device that went away.
    peer.setResponder([&](char) {
        link.close();
        return std::string();
    });
    EXPECT_EQ(sendAndWait(link, "W"), Result::Aborted);
    EXPECT_FALSE(link.isOpen());
    // The spy was made after the fixture had opened the port, so it sees the closing alone.
    ASSERT_EQ(connected.count(), 1);
    EXPECT_FALSE(connected.first().at(0).toBool());

    QFile trace(traceFile());
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_EQ(trace.readAll(), QByteArray("Transmit: W\r\n"));
}

TEST_F(ProbeLinkTest, TraceFileReplacedOnCloseWithTheTraffic) {
    {
        QFile old(traceFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older trace, longer than the new one\r\n");
    }
    // Bytes without a printable form appear in the trace as decimal numbers in brackets: CR and LF
    // as [13][10], 0x01 as [1]. The byte 0xc1 is negative where char is signed, and must still
    // appear as [193].
    answer({{'W', "{V1}\r\n^"}, {'1', "^"}, {'\xc1', "\x01^"}});
    ASSERT_EQ(sendAndWait(link, "W"), Result::Done);
    ASSERT_EQ(sendAndWait(link, "1"), Result::Done);
    ASSERT_EQ(sendAndWait(link, "\xc1"), Result::Done);
    link.close();

    QFile trace(traceFile());
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_EQ(trace.readAll(), QByteArray("Transmit: W\r\n"
                                          "Receive: {V1}[13][10]^\r\n"
                                          "Transmit: 1\r\n"
                                          "Receive: ^\r\n"
                                          "Transmit: [193]\r\n"
                                          "Receive: [1]^\r\n"));
}

TEST_F(ProbeLinkTest, OversizeFramesReportedOncePerCommand) {
    // With its two braces the frame is two characters longer than kMaxFrameLength.
    const std::string tooLong = "{" + std::string(probe::ReplyFramer::kMaxFrameLength, 'x') + "}";
    answer({{'X', tooLong + tooLong + "{ok}^"}});
    QSignalSpy dropped(&link, &ProbeLink::oversizeFrameDropped);
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    ASSERT_EQ(sendAndWait(link, "X"), Result::Done);
    EXPECT_EQ(link.replyLines(), Lines{"{ok}"});
    // Both long frames are counted, but the signal comes once for the command, and the short frame
    // after them is still read.
    EXPECT_EQ(link.droppedFrames(), 2);
    EXPECT_EQ(dropped.count(), 1);

    // The reporting starts afresh with each command, so the same reply signals once more and the
    // total becomes two.
    ASSERT_EQ(sendAndWait(link, "X"), Result::Done);
    EXPECT_EQ(dropped.count(), 2);
}

// A peer that never ends its reply and never pauses: the wait ends at the reply's bound, long
// before any time-out, and the link works again once the line falls quiet.
TEST_F(ProbeLinkTest, AFloodingReplyEndsAtItsBoundAndTheTraceKeepsItsStart) {
    const std::string line = "{0001 1 00000 00001 2 00000 00002}\r\n";
    peer.setResponder([this, &line](char c) {
        if (c == 'X') {
            peer.startFlood(line);
        }
        return c == 'W' ? std::string("{V1}^") : std::string();
    });
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    // With the limit on the reply's duration out of the way as well, only its length can end the
    // wait.
    link.setReplyLimitMs(kNeverReplyTimeoutMs);
    QSignalSpy overrun(&link, &ProbeLink::waitOverrun);
    // A reply that reaches the length bound ends as Done, so a caller has to ask replyOverflowed()
    // to tell it from a complete one. waitOverrun is not sent for it.
    ASSERT_EQ(sendAndWait(link, "X"), Result::Done);
    EXPECT_TRUE(link.replyOverflowed());
    EXPECT_FALSE(link.timedOut());
    EXPECT_EQ(overrun.count(), 0);
    // The line has 36 characters, CR and LF included, and these count towards the bound. The
    // division drops the remainder, since a frame cut off by the bound is not a reply line.
    EXPECT_EQ(link.replyLines().size(), probe::ReplyFramer::kMaxReplyLength / line.size());

    peer.stopFlood();
    ASSERT_EQ(sendAndWait(link, "W"), Result::Done);
    EXPECT_FALSE(link.replyOverflowed());
    EXPECT_EQ(link.replyLines(), Lines{"{V1}"});
    link.close();

    QFile trace(traceFile());
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QByteArray text = trace.readAll();
    // The command and the start of its reply, how much more came, and the next exchange.
    EXPECT_TRUE(text.startsWith("Transmit: X\r\nReceive: {0001 1 00000 00001 2 00000 00002}"
                                "[13][10]{0001 "))
        << text.left(200).constData();
    // The note opens with "[... ", five characters, which are skipped further down to read the
    // number after them.
    const qsizetype note = text.indexOf("[... ");
    ASSERT_GT(note, 0) << text.right(300).constData();
    EXPECT_TRUE(text.mid(note).endsWith(" caracteres recibidos sin guardar]\r\n"
                                        "Transmit: W\r\nReceive: {V1}^\r\n"))
        << text.mid(note).constData();
    // At least the rest of the reply past the start that was kept.
    const long long leftOut = text.mid(note + 5).split(' ').front().toLongLong();
    // The flood may run on past the bound, so the number left out has a lower limit and no exact
    // value.
    EXPECT_GE(leftOut, static_cast<long long>(probe::ReplyFramer::kMaxReplyLength -
                                              probe::SerialTrace::kOverrunStartKept));
    // However long the flood lasts, the file stays below twice the start that is kept.
    EXPECT_LT(text.size(), 2 * static_cast<qsizetype>(probe::SerialTrace::kOverrunStartKept));
}

TEST(ProbeLinkPort, PortThatCannotBeOpenedNamesDeviceAndReason) {
    ProbeLink link;
    probe::LinkMonitor monitor(link);
    QSignalSpy connected(&monitor, &probe::LinkMonitor::connectedChanged);
    const QString device = QStringLiteral("/dev/quonstrel-no-such-port");
    try {
        link.open(device);
        ADD_FAILURE() << "opened";
    } catch (const probe::PortError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("No se puede abrir el puerto /dev/quonstrel-no-such-port: "),
                  std::string::npos)
            << message;
        // The 2 stands for the colon and the space after the device, so a longer message means
        // that some reason follows them.
        EXPECT_GT(message.size(),
                  std::string("No se puede abrir el puerto ").size() + device.size() + 2);
    }
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(connected.count(), 0);
    // On a link that never opened, send() itself throws, and the error comes out through
    // sendAndWait.
    EXPECT_THROW(sendAndWait(link, "W"), probe::PortError);
}

// Plain files stand in for device nodes the user may not open: one with a USB adapter's
// permissions (group dialout, mode 660) and one with mode 000 (group root).
TEST(ProbeLinkPort, DeviceWithoutPermissionSaysSoAndNamesTheGroupToJoin) {
    namespace fs = std::filesystem;
    TempDir dir;
    struct Case {
        const char* name;
        const char* group; // nullptr: the creator's, root when tests run as root
        fs::perms perms;
    };
    const Case cases[] = {
        {"ttyUSB9", "dialout",
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
             fs::perms::group_write},
        {"closed", nullptr, fs::perms::none},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        std::ofstream(path) << "";
        if (c.group != nullptr) {
            const group* entry = ::getgrnam(c.group);
            ASSERT_NE(entry, nullptr) << "no group " << c.group;
            // A user id of -1 leaves the owner as it is and changes the group alone.
            ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), entry->gr_gid), 0);
        }
        fs::permissions(path, c.perms);
    }
    // The files are made and given their group first, because a user without privileges could not
    // hand one to a group he is not in. From here on the test must not have root's rights, which
    // would open both files whatever their mode.
    Unprivileged asUser;
    if (!asUser.active()) {
        GTEST_SKIP() << asUser.why();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        ASSERT_TRUE(probe::permissionDenied(path)) << "this user may open " << path;
        const std::string expected =
            probe::permissionDeniedText(path, probe::ownerGroup(path), probe::userName());
        // The expected text comes from the probe library's own functions, so this check on the
        // wording keeps the comparison below from passing with the wrong advice. With dialout the
        // user is told to join the group; the other file, which no group may open, sends him to
        // the administrator.
        EXPECT_NE(expected.find(c.group != nullptr ? "«dialout»: añada su usuario a ese grupo"
                                                   : "pida acceso al administrador"),
                  std::string::npos)
            << expected;
        ProbeLink link;
        try {
            link.open(QString::fromStdString(path));
            ADD_FAILURE() << "opened";
        } catch (const probe::PortError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
        EXPECT_FALSE(link.isOpen());
    }
}

TEST(ProbeLinkPort, PseudoTerminalOpensWithoutErrorsAndReportsAHangUp) {
    TempDir dir;
    // Held by pointer so that the test can destroy the peer at a moment of its choice, which hangs
    // up the line.
    auto peer = std::make_unique<PtyPeer>();
    const QString peerPath = peer->slavePath();
    ProbeLink link;
    probe::LinkMonitor monitor(link);
    link.setTraceFileName(QString::fromStdString(dir.file("Quonstrel.trc")));
    QSignalSpy connected(&monitor, &probe::LinkMonitor::connectedChanged);
    QSignalSpy cts(&monitor, &probe::LinkMonitor::ctsChanged);
    QSignalSpy errors(&link, &ProbeLink::portError);

    // A pseudo-terminal refuses the modem lines; that is no error, and CTS stays off.
    link.open(peer->slavePath());
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(link.device(), peer->slavePath());
    ASSERT_EQ(connected.count(), 1);
    EXPECT_TRUE(connected.first().at(0).toBool());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(cts.isEmpty());

    // Opening again does nothing.
    link.open(QStringLiteral("/dev/quonstrel-no-such-port"));
    EXPECT_EQ(link.device(), peer->slavePath());

    // The probe goes away in the middle of a command: the port is closed with its trace
    // written, and the wait ends with the loss, which is how it is told.
    QSignalSpy lost(&link, &ProbeLink::portLost);
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    // Once the command is on the line (the first one after opening is held for a look at it).
    QObject::connect(&monitor, &probe::LinkMonitor::txChanged, &link, [&](bool lit) {
        if (lit) {
            // The hang-up waits for the next turn of the event loop, so the port does not vanish
            // while the link is still inside its own signal.
            QTimer::singleShot(0, &link, [&] { peer.reset(); });
        }
    });
    // The loss is told once, by the wait's result and portLost; portError stays silent because a
    // command was there to carry the news.
    EXPECT_EQ(sendAndWait(link, "W"), Result::PortLost);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(lost.count(), 1);
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(connected.last().at(0).toBool());
    QFile trace(QString::fromStdString(dir.file("Quonstrel.trc")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_EQ(trace.readAll(), QByteArray("Transmit: W\r\n"));
    // Every later command is the same case, until the port is opened anew.
    EXPECT_THROW(sendAndWait(link, "W"), probe::DeviceGone);
}

TEST(ProbeLinkPort, ADeviceThatGoesAwayBetweenCommandsIsToldAtOnce) {
    TempDir dir;
    auto peer = std::make_unique<PtyPeer>();
    const QString device = peer->slavePath();
    ProbeLink link;
    probe::LinkMonitor monitor(link);
    link.setTraceFileName(QString::fromStdString(dir.file("Quonstrel.trc")));
    QSignalSpy connected(&monitor, &probe::LinkMonitor::connectedChanged);
    QSignalSpy errors(&link, &ProbeLink::portError);
    link.open(device);
    // No command is under way, so no wait can end with the loss. The link notices it from the
    // event loop and tells it through portError, naming the device.
    peer.reset();
    ASSERT_TRUE(errors.wait(kNeverReplyTimeoutMs));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.first().at(0).toString(),
              QStringLiteral("El dispositivo de la sonda %1 ha desaparecido").arg(device));
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(connected.last().at(0).toBool());
    // The link remembers why it is closed: a later command gets DeviceGone.
    EXPECT_THROW(sendAndWait(link, "W"), probe::DeviceGone);
}

TEST_F(ProbeLinkTest, ATraceThatCannotBeWrittenIsToldAndTheOldOneKept) {
    TinyFileSystem disk;
    SKIP_WITHOUT_TINY_FILE_SYSTEM(disk);
    const QString traceOnDisk = QString::fromStdString(disk.file("Quonstrel.trc"));
    {
        QFile old(traceOnDisk);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the trace of an earlier run\r\n");
    }
    // The old trace must be on the disk before it is filled, so that there is something to keep
    // and no room for the new one.
    disk.fill();
    // The port is already open under another trace name; the name set here counts because the file
    // is written at the closing.
    link.setTraceFileName(traceOnDisk);
    QSignalSpy notWritten(&link, &ProbeLink::traceNotWritten);
    answer({{'W', "{V1}^"}});
    ASSERT_EQ(sendAndWait(link, "W"), Result::Done);
    link.close();
    ASSERT_EQ(notWritten.count(), 1);
    EXPECT_EQ(notWritten.first().at(0).toString(),
              QStringLiteral("No se puede escribir el fichero de traza %1: No space left on device")
                  .arg(traceOnDisk));
    QFile trace(traceOnDisk);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    // The old text must survive whole, so a failed write may not have emptied the file first.
    EXPECT_EQ(trace.readAll(), QByteArray("the trace of an earlier run\r\n"));
}
