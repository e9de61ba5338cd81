// When the first command after opening the port goes out: after a short look on a silent line,
// after the line has fallen quiet on a busy one.
#include "tests/probe/command_wait.h"
#include "tests/probe/link_fixture.h"
#include "tests/support/virtual_probe_process.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <optional>

using probe::ProbeLink;
using Result = ProbeLink::WaitResult;

namespace {

// Only a safety net for polling; never a measurement.
constexpr int kGiveUpMs = 10000;

bool transmitted(const ProbeLink& link) {
    const std::vector<probe::TraceEntry> entries = link.trace().entries();
    return std::any_of(entries.begin(), entries.end(), [](const probe::TraceEntry& entry) {
        return entry.direction == probe::TraceDirection::Transmit;
    });
}

std::size_t received(const ProbeLink& link) {
    std::size_t count = 0;
    for (const probe::TraceEntry& entry : link.trace().entries()) {
        count += entry.direction == probe::TraceDirection::Receive ? 1 : 0;
    }
    return count;
}

QByteArray traceText(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The link runs on a clock the test moves by hand, so each case shows the very millisecond its
// command is let go: not one before, and at it.
TEST(LineSettle, TheFirstCommandWaitsForQuietOnlyWhileBytesArrive) {
    constexpr qint64 kLook = ProbeLink::kLookMs;
    constexpr qint64 kQuiet = ProbeLink::kQuietMs;
    static_assert(kLook < kQuiet);
    struct Case {
        const char* name;
        bool waitingAtOpen;           // bytes left in the port before it is opened
        qint64 sendAt;                // ms after the opening
        std::vector<qint64> arrivals; // ms after the opening, after the send
        qint64 goesOutAt;             // ms after the opening
    };
    const Case cases[] = {
        {"a silent line: after the look, not the quiet wait", false, 0, {}, kLook},
        {"a silent line, sent late: at once", false, kLook + 10, {}, kLook + 10},
        {"bytes waiting at the opening: quiet from then", true, 0, {}, kQuiet},
        {"bytes within the look: quiet from them", false, 0, {2}, 2 + kQuiet},
        {"bytes again within the quiet wait: quiet from the last",
         false,
         0,
         {2, 150},
         150 + kQuiet},
        {"bytes waiting, sent after the quiet: at once", true, kQuiet + 1, {}, kQuiet + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PtyPeer peer;
        peer.setResponder([](char) { return std::string("{V1}^"); });
        if (c.waitingAtOpen) {
            peer.write("{stale}^");
            ASSERT_TRUE(peer.waitUntilLinkCanRead());
        }
        qint64 clock = 1000;
        ProbeLink link;
        link.setClock([&clock] { return clock; });
        link.setTraceFileName(QString::fromStdString(dir.file("Quonstrel.trc")));
        link.setTimeoutMs(kNeverReplyTimeoutMs);
        link.setSettleLimitMs(kNeverReplyTimeoutMs);
        link.open(peer.slavePath());
        const qint64 opened = clock;

        clock = opened + c.sendAt;
        std::optional<Result> result;
        QObject context;
        link.send("W", &context,
                  [&result](Result ended, const probe::CommandFailure&) { result = ended; });
        if (c.goesOutAt == c.sendAt) {
            EXPECT_TRUE(transmitted(link)) << "held back";
        }
        for (const qint64 at : c.arrivals) {
            clock = opened + at;
            const std::size_t before = received(link);
            peer.write("{old}");
            ASSERT_TRUE(QTest::qWaitFor([&] { return received(link) > before; }, kGiveUpMs));
        }
        if (c.goesOutAt > c.sendAt) {
            clock = opened + c.goesOutAt - 1;
            // Long enough for any timer the link holds to fire and read the clock again.
            QTest::qWait(kQuiet + 50);
            EXPECT_FALSE(transmitted(link)) << "sent at " << c.goesOutAt - 1 << " ms";
        }
        clock = opened + c.goesOutAt;
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, kGiveUpMs));
        EXPECT_EQ(*result, Result::Done);
        EXPECT_EQ(link.replyLines(), Lines{"{V1}"});
        EXPECT_EQ(peer.received(), "W");
    }
}

// A probe left in an endless reply by an earlier run: a later run's first command waits for
// the line to fall quiet, and gives up unsent at the bound, with the bound's message.
TEST(LineSettle, AProbeStillSendingAnOldReplyHoldsTheNextRunsFirstCommand) {
    VirtualProbeProcess sim({"--fault", "endless"});
    ASSERT_FALSE(sim.device().empty());
    const QString device = QString::fromStdString(sim.device());
    TempDir dir;
    {
        ProbeLink earlier;
        earlier.setTraceFileName(QString::fromStdString(dir.file("earlier.trc")));
        earlier.setTimeoutMs(kNeverReplyTimeoutMs);
        earlier.setReplyLimitMs(300);
        earlier.open(device);
        ASSERT_EQ(sendAndWait(earlier, "W"), Result::TimedOut);
    }
    // The probe goes on between the runs; its filler comes every 50 ms.
    QTest::qWait(150);

    ProbeLink link;
    link.setTraceFileName(QString::fromStdString(dir.file("later.trc")));
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    link.setSettleLimitMs(400);
    QSignalSpy overrun(&link, &ProbeLink::waitOverrun);
    link.open(device);
    EXPECT_EQ(sendAndWait(link, "W"), Result::TimedOut);
    EXPECT_FALSE(transmitted(link));
    ASSERT_EQ(overrun.count(), 1);
    EXPECT_EQ(overrun.first().at(0).toString(),
              QStringLiteral("la sonda no dejó de transmitir en 400 ms"));
}

// A probe that sends a stray table line after each reply: the one after an earlier run's reply
// is either read by that run or waits in the port for the next, whose reply is its own.
TEST(LineSettle, AStrayLineFromAnEarlierRunIsNotTakenForTheNextReply) {
    VirtualProbeProcess sim({"--fault", "stray"});
    ASSERT_FALSE(sim.device().empty());
    const QString device = QString::fromStdString(sim.device());
    TempDir dir;
    const QString earlierTrace = QString::fromStdString(dir.file("earlier.trc"));
    const QString laterTrace = QString::fromStdString(dir.file("later.trc"));
    {
        ProbeLink earlier;
        earlier.setTraceFileName(earlierTrace);
        earlier.setTimeoutMs(kNeverReplyTimeoutMs);
        earlier.open(device);
        ASSERT_EQ(sendAndWait(earlier, "W"), Result::Done);
    }
    // The stray line follows 5 ms after the reply: by now it is in one place or the other.
    QTest::qWait(50);
    ProbeLink link;
    link.setTraceFileName(laterTrace);
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    link.open(device);
    ASSERT_EQ(sendAndWait(link, "W"), Result::Done);
    EXPECT_EQ(link.replyLines(), Lines{"{QSIM-1.0}"});
    link.close();

    const QByteArray stray = "{9999 1 00000 00001 1 00000 00002}[13][10]";
    const QByteArray earlier = traceText(earlierTrace);
    const QByteArray later = traceText(laterTrace);
    const QByteArray exchange = "Transmit: W\r\nReceive: {QSIM-1.0}^";
    const bool readByTheEarlierRun =
        earlier == exchange + stray + "\r\n" && later.startsWith(exchange);
    const bool leftForTheLaterRun =
        earlier == exchange + "\r\n" && later.startsWith("Receive: " + stray + "\r\n" + exchange);
    EXPECT_TRUE(readByTheEarlierRun || leftForTheLaterRun) << earlier.constData() << "--\n"
                                                           << later.constData();
}
