// How long a wait lasts and which bytes it reads: silence, the whole bound, the quiet line
// before a command, and bytes that belong to no reply.
#include "tests/probe/command_wait.h"
#include "tests/probe/link_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using probe::ProbeLink;
using Result = ProbeLink::WaitResult;

namespace {

// Only a safety net for polling; never a measurement.
constexpr int kGiveUpMs = 10000;

// The peer writes pieces one after another, intervalMs apart, from the event loop, and can go
// on for ever.
class Streamer {
public:
    Streamer(PtyPeer& peer, int intervalMs) : m_peer(peer) {
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { next(); });
    }

    // pieces, then the last piece again and again when endless.
    void start(Lines pieces, bool endless = false) {
        m_pieces = std::move(pieces);
        m_forever = endless;
        m_written = 0;
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    std::size_t written() const { return m_written; }
    bool finished() const { return !m_timer.isActive(); }

private:
    void next() {
        if (m_written >= m_pieces.size() && !m_forever) {
            m_timer.stop();
            return;
        }
        m_peer.write(m_pieces[std::min(m_written, m_pieces.size() - 1)]);
        ++m_written;
        if (m_written == m_pieces.size() && !m_forever) {
            m_timer.stop();
        }
    }

    PtyPeer& m_peer;
    QTimer m_timer;
    Lines m_pieces;
    bool m_forever = false;
    std::size_t m_written = 0;
};

Lines numberedFrames(int count) {
    Lines frames;
    for (int i = 1; i <= count; ++i) {
        frames.push_back("{" + std::to_string(i) + "}");
    }
    return frames;
}

QByteArray traceText(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

using ReplyWaitTest = LinkFixture;

TEST_F(ReplyWaitTest, ATrickleLongerThanTheTimeOutIsOneReplyWithThrottledProgress) {
    // Sixty frames 15 ms apart take far longer than the time-out but never fall silent.
    constexpr int kFrames = 60;
    Lines pieces = numberedFrames(kFrames);
    pieces.push_back("^");
    Streamer streamer(peer, 15);
    peer.setResponder([&](char) {
        streamer.start(pieces);
        return std::string();
    });
    link.setTimeoutMs(kShortReplyTimeoutMs);
    QSignalSpy progress(&monitor, &probe::LinkMonitor::framesReceived);
    QElapsedTimer clock;

    clock.start();
    ASSERT_EQ(sendAndWait(link, "X"), Result::Done);
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(link.replyLines(), numberedFrames(kFrames));

    // The count is passed on at once, then at most once per interval, and at the end.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first().at(0).toInt(), 1);
    EXPECT_EQ(progress.last().at(0).toInt(), kFrames);
    EXPECT_LE(progress.count(), 2 + elapsed / probe::LinkMonitor::kProgressIntervalMs);
    EXPECT_LT(progress.count(), kFrames / 2);
}

TEST_F(ReplyWaitTest, TheTailOfATimedOutReplyIsNotTakenForTheNextOne) {
    // A reply breaks off, and resumes as a stream after the wait has given up on it.
    Streamer tail(peer, 20);
    Lines tailPieces = numberedFrames(15);
    tailPieces.push_back("^");
    std::size_t tailWrittenWhenResetArrived = 0;
    peer.setResponder([&](char c) {
        if (c == 'X') {
            QTimer::singleShot(kShortReplyTimeoutMs + 200, [&] { tail.start(tailPieces); });
            return std::string("{0}");
        }
        tailWrittenWhenResetArrived = tail.written();
        return std::string("^");
    });
    link.setTimeoutMs(kShortReplyTimeoutMs);
    EXPECT_EQ(sendAndWait(link, "X"), Result::TimedOut);
    EXPECT_EQ(link.replyLines(), Lines{"{0}"});

    ASSERT_TRUE(QTest::qWaitFor([&] { return tail.written() > 0; }, kGiveUpMs));
    // Sent while the tail still streams: "R" goes out once the line has been quiet.
    EXPECT_EQ(sendAndWait(link, "R"), Result::Done);
    EXPECT_TRUE(link.replyLines().empty());
    EXPECT_EQ(tailWrittenWhenResetArrived, tailPieces.size());
    EXPECT_EQ(peer.received(), "XR");
}

TEST_F(ReplyWaitTest, AReplyThatNeverEndsIsBoundedAndSoIsTheWaitForQuiet) {
    Streamer endless(peer, 40);
    peer.setResponder([&](char c) {
        if (c == 'W') {
            endless.start({"{V}"}, true);
        }
        return std::string(c == 'R' ? "^" : "");
    });
    link.setTimeoutMs(kShortReplyTimeoutMs);
    link.setReplyLimitMs(800);
    link.setSettleLimitMs(400);
    QSignalSpy overrun(&link, &ProbeLink::waitOverrun);

    EXPECT_EQ(sendAndWait(link, "W"), Result::TimedOut);
    EXPECT_GT(link.replyLines().size(), 2u);
    ASSERT_EQ(overrun.count(), 1);
    EXPECT_EQ(overrun.last().at(0).toString(), QStringLiteral("la respuesta no terminó en 800 ms"));

    // The probe is still talking: the next command is given up unsent.
    EXPECT_EQ(sendAndWait(link, "R"), Result::TimedOut);
    ASSERT_EQ(overrun.count(), 2);
    EXPECT_EQ(overrun.last().at(0).toString(),
              QStringLiteral("la sonda no dejó de transmitir en 400 ms"));
    EXPECT_EQ(peer.received(), "W");

    // Once it stops, the line works again.
    endless.stop();
    EXPECT_EQ(sendAndWait(link, "R"), Result::Done);
    EXPECT_EQ(peer.received(), "WR");
    EXPECT_EQ(overrun.count(), 2);
}

TEST_F(ReplyWaitTest, BytesAfterAReplyDoNotReachTheNextOne) {
    // A second end mark and a table line that would be row 0 of channel 1, in the same write
    // as the "C" reply, or arriving apart before "X" is sent.
    const std::string stray = "^{0001 1 00000 00001 1 00000 00002}\r\n";
    const std::string row = "{0001 2 00003 00004 2 00005 00006}";
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    for (const bool sameWrite : {true, false}) {
        SCOPED_TRACE(sameWrite ? "same write" : "apart");
        answer(
            {{'C', "{ 129 001 001}^" + (sameWrite ? stray : std::string())}, {'X', row + "\r\n^"}});
        ASSERT_EQ(sendAndWait(link, "C"), Result::Done);
        EXPECT_EQ(link.replyLines(), Lines{"{ 129 001 001}"});
        if (!sameWrite) {
            peer.write(stray);
            ASSERT_TRUE(peer.waitUntilLinkCanRead());
        }
        ASSERT_EQ(sendAndWait(link, "X"), Result::Done);
        EXPECT_EQ(link.replyLines(), Lines{row});
    }
    // What was dropped can still be seen.
    link.close();
    const QByteArray trace = traceText(traceFile());
    EXPECT_EQ(trace.count("0001 1 00000 00001"), 2) << trace.constData();
}

TEST(ReplyWaitOpen, OpeningThePortDiscardsWhatWasWaitingIntoTheTrace) {
    TempDir dir;
    PtyPeer peer;
    peer.write("{stale}^");
    ASSERT_TRUE(peer.waitUntilLinkCanRead());
    peer.setResponder([](char) { return std::string("{V1}^"); });
    ProbeLink link;
    link.setTraceFileName(QString::fromStdString(dir.file("Quonstrel.trc")));
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    link.open(peer.slavePath());
    ASSERT_EQ(sendAndWait(link, "W"), Result::Done);
    EXPECT_EQ(link.replyLines(), Lines{"{V1}"});
    link.close();
    EXPECT_EQ(traceText(link.traceFileName()),
              QByteArray("Receive: {stale}^\r\nTransmit: W\r\nReceive: {V1}^\r\n"));
}
