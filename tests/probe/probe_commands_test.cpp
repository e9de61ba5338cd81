/*
 * Runs the identify, reset, upload and download commands over a pseudo-terminal whose peer plays
 * the probe, and checks both the bytes the peer got and the result handed to the completion. The
 * commands are asynchronous, so the fixture wraps them in calls that run the event loop until the
 * completion comes. A test first sets the peer's replies and the link's time-out, then runs a
 * command. An upload sends a digit and an options byte per channel; a download sends "C" for the
 * options, then "X" for the edge tables.
 */
#include "probe/port_error.h"
#include "probe/probe_commands.h"
#include "probe/reply_error.h"
#include "tests/probe/command_wait.h"
#include "tests/probe/link_fixture.h"
#include "tests/probe/x_line.h"
#include "tests/support/timeouts.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace probe;

// The wrappers pass channels and hooks on by reference, which holds because they block until the
// command has ended.
class ProbeCommandsTest : public LinkFixture {
public:
    IdentifyResult identify() {
        return checkedRunToEnd<IdentifyResult>([this](auto done) { commands.identify(done); });
    }
    CommandOutcome reset() {
        return checkedRunToEnd<CommandOutcome>([this](auto done) { commands.reset(done); });
    }
    UploadResult uploadConfig(capture::Channels& channels) {
        return checkedRunToEnd<UploadResult>(
            [&](auto done) { commands.uploadConfig(channels, done); });
    }
    DownloadResult download(capture::Channels& channels, const DownloadHooks& hooks = {}) {
        return checkedRunToEnd<DownloadResult>(
            [&](auto done) { commands.download(channels, hooks, done); });
    }

    // The link belongs to the base class, so it is built before the commands that use it and
    // destroyed after them.
    ProbeCommands commands{link};
};

// The text of the error a result carries, empty when none.
std::string errorText(const CommandOutcome& outcome) {
    if (!outcome.error) {
        return {};
    }
    // The stored error is read by throwing it and catching it here; one not derived from
    // std::exception would pass on to the caller.
    try {
        outcome.error->raise();
    } catch (const std::exception& e) {
        return e.what();
    }
}

TEST_F(ProbeCommandsTest, IdentifyReadsTheFirstFrameOrReportsNone) {
    struct Case {
        std::string reply;
        std::optional<std::string> version;
    };
    // An empty frame is a version with no text, which differs from no version at all. A frame that
    // is never closed counts as none, yet "^" still ends the wait as Done.
    const Case cases[] = {
        {"{V3}^", "V3"},     {"{1.2}{9.9}^", "1.2"},           {"{}^", ""},
        {"^", std::nullopt}, {"{never closed^", std::nullopt},
    };
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    for (const Case& c : cases) {
        answer({{'W', c.reply}});
        const IdentifyResult result = identify();
        EXPECT_EQ(result.wait, WaitResult::Done) << c.reply;
        EXPECT_EQ(result.version, c.version) << c.reply;
    }
}

// No responder is set, so both waits run out. The "R" at the peer shows that a time-out leaves the
// link free for the next command.
TEST_F(ProbeCommandsTest, IdentifyAndResetTimeOutOnASilentProbe) {
    link.setTimeoutMs(kShortReplyTimeoutMs);
    EXPECT_EQ(identify().wait, WaitResult::TimedOut);
    EXPECT_EQ(reset().wait, WaitResult::TimedOut);
    EXPECT_EQ(peer.received(), "WR");
}

// The options byte goes out with its lowest bit set, one above the value in the message. Channel 2
// is active (128) and rising (64), so 192 is sent as 0xc1, which is 193; channel 3 has all five
// flags, so 248 is sent as 0xf9. Channel 1 has none and sends 0x01. Two commands for each of three
// channels make the six answers.
TEST_F(ProbeCommandsTest, UploadSendsDigitsAndOptionsCharacters) {
    capture::Channels channels{};
    channels[1].active = channels[1].rising = true;
    channels[2].active = channels[2].rising = channels[2].falling = channels[2].trigger =
        channels[2].inverted = true;
    peer.setResponder([](char) { return std::string("^"); });
    link.setTimeoutMs(kNeverReplyTimeoutMs);

    const UploadResult result = uploadConfig(channels);
    EXPECT_EQ(result.wait, WaitResult::Done);
    EXPECT_EQ(result.answered, 6);
    // The literals are split because a hex escape takes in all the hex digits that follow: "\x012"
    // would be one character.
    EXPECT_EQ(peer.received(), "1\x01"
                               "2\xc1"
                               "3\xf9");
    EXPECT_EQ(result.message, "¡Enviado! Channel1=0 Channel2=192 Channel3=248");
}

TEST_F(ProbeCommandsTest, UploadStopsAtTheFirstUnansweredCommand) {
    capture::Channels channels{};
    int seen = 0;
    // Only the first byte, the digit "1", is answered. The options byte after it times out, so the
    // upload stops before the digit of channel 2, with failedChannel counted from zero.
    peer.setResponder([&seen](char) { return ++seen == 1 ? std::string("^") : std::string(); });
    link.setTimeoutMs(kShortReplyTimeoutMs);

    const UploadResult result = uploadConfig(channels);
    EXPECT_EQ(result.wait, WaitResult::TimedOut);
    EXPECT_EQ(result.answered, 1);
    EXPECT_EQ(result.failedChannel, 0);
    EXPECT_TRUE(result.failedOnOptions);
    EXPECT_TRUE(result.message.empty());
    EXPECT_EQ(peer.received(), "1\x01");
}

TEST_F(ProbeCommandsTest, UploadSendsTheOptionsAsTheyStandAtEachSend) {
    capture::Channels channels{};
    // A channel control changes channel 1 while its digit waits for the answer.
    peer.setResponder([&channels](char c) {
        // The change is made before the answer to the digit is returned, so the options byte has
        // not gone out yet. Rising is 64, sent as 65 (0x41); options fixed at the start of the
        // upload would have given 0x01.
        if (c == '1') {
            channels[0].rising = true;
            capture::packOptions(channels[0]);
        }
        return std::string("^");
    });
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    EXPECT_EQ(uploadConfig(channels).wait, WaitResult::Done);
    EXPECT_EQ(peer.received().substr(0, 2), "1\x41");
}

TEST_F(ProbeCommandsTest, DownloadAppliesOptionsThenTables) {
    capture::Channels channels{};
    // An old edge far down a table that the reply does not fill, to show at the end that the
    // download clears what was there.
    channels[1].edges[50] = {1, 1, 1, 1};
    answer({{'C', "{ 193 001 249}\r\n^"},
            {'X', xLine("1", "00012", "34567", "3", "00003", "00010") + "\r\n" +
                      xLine("1", "00013", "00001", "1", "00013", "00500") + "\r\n^"}});
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    QSignalSpy frames(&monitor, &probe::LinkMonitor::framesReceived);
    int applied = 0;
    int timedOut = 0;
    bool activeWhenApplied = false;
    // The first hook has to find the new options already in the channels, so it looks at them
    // while it runs and not after the download.
    const DownloadHooks hooks{[&] {
                                  ++applied;
                                  activeWhenApplied = channels[0].active;
                              },
                              [&] { ++timedOut; }};

    const DownloadResult result = download(channels, hooks);
    EXPECT_EQ(result.configWait, WaitResult::Done);
    EXPECT_EQ(result.wait, WaitResult::Done);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(timedOut, 0);
    EXPECT_TRUE(activeWhenApplied);
    EXPECT_EQ(peer.received(), "CX");
    EXPECT_FALSE(frames.isEmpty());

    EXPECT_TRUE(channels[0].active && channels[0].rising && !channels[0].falling);
    // The lowest bit of each received number is dropped: 001 gives 0, 249 gives 248, and 193 gives
    // 192, active and rising.
    EXPECT_EQ(channels[1].optionsByte, 0);
    EXPECT_EQ(channels[2].optionsByte, 248);
    // A table line carries two edges, the first for the left half of a pair and the second for the
    // right half, and each half fills its own next free place in its channel. Channel 1 gets 12,
    // 34567 and then 13, 1 on the left, but only 13, 500 on the right, from the second line; so
    // that right half joins the first pair and the second pair keeps zeros.
    EXPECT_EQ(channels[0].edges[0], (capture::EdgePair{12, 34567, 13, 500}));
    EXPECT_EQ(channels[0].edges[1], (capture::EdgePair{13, 1, 0, 0}));
    EXPECT_EQ(channels[2].edges[0], (capture::EdgePair{0, 0, 3, 10}));
    EXPECT_EQ(channels[1].edges[50], capture::EdgePair{});
}

TEST_F(ProbeCommandsTest, DownloadGoesOnWhenTheOptionsTimeOut) {
    capture::Channels channels{};
    channels[0].trigger = true;
    capture::packOptions(channels[0]);
    // Nothing answers "C", so the options wait times out. The download still sends "X", calls the
    // second hook in place of the first, and leaves the options as they were (trigger alone, 16).
    // The blank second edge leaves its half of the pair at zero.
    answer({{'X', xLine("2", "00001", "00002", "", "", "") + "^"}});
    link.setTimeoutMs(kShortReplyTimeoutMs);
    int applied = 0;
    int timedOut = 0;

    const DownloadResult result = download(channels, {[&] { ++applied; }, [&] { ++timedOut; }});
    EXPECT_EQ(result.configWait, WaitResult::TimedOut);
    EXPECT_EQ(result.wait, WaitResult::Done);
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(channels[0].optionsByte, 16);
    EXPECT_EQ(channels[1].edges[0], (capture::EdgePair{1, 2, 0, 0}));
}

TEST_F(ProbeCommandsTest, MalformedOptionsEndTheDownloadBeforeX) {
    capture::Channels channels{};
    channels[0].active = true;
    capture::packOptions(channels[0]);
    channels[0].edges[0] = {5, 6, 7, 8};
    // The first two numbers are valid and would switch channel 1 off, but one bad number rejects
    // the whole reply, so the channel keeps 128. "X" has an answer ready, so its absence at the
    // peer means it was not sent.
    answer({{'C', "{ 001 001 abc}^"}, {'X', "^"}});
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    std::vector<std::string> told;
    commands.onReplyRejected([&told](const std::string& text) { told.push_back(text); });
    const std::string expected =
        "Respuesta a \"C\" no válida (primera línea): 'abc' is not a valid integer value";
    const DownloadResult result = download(channels);
    EXPECT_EQ(errorText(result), expected);
    // The error must come out of the result with its own type, not only its text.
    try {
        result.error->raise();
    } catch (const ReplyError&) {
    } catch (...) {
        ADD_FAILURE() << "not a ReplyError";
    }
    EXPECT_EQ(told, std::vector<std::string>{expected});
    EXPECT_EQ(peer.received(), "C");
    EXPECT_TRUE(channels[0].active);
    EXPECT_EQ(channels[0].optionsByte, 128);
    EXPECT_EQ(channels[0].edges[0], (capture::EdgePair{5, 6, 7, 8}));
}

TEST_F(ProbeCommandsTest, MalformedTableKeepsThePreviousCapture) {
    capture::Channels channels{};
    channels[0].edges[0] = {5, 6, 7, 8};
    // The first table line is good and the second is not. Nothing of the first may reach the
    // channels, so the old pair stays; the options from "C" were applied before and stay applied
    // (129 makes channel 1 active).
    answer({{'C', "{ 129 001 001}^"},
            {'X', xLine("1", "00001", "00001", "1", "00002", "00002") +
                      xLine("1", "0001x", "00001", "", "", "") + "^"}});
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    const std::string message = errorText(download(channels));
    // rfind with position 0 matches only at the start, so this checks how the message begins.
    EXPECT_EQ(message.rfind("Respuesta a \"X\" no válida: Línea 2 ", 0), 0u) << message;
    EXPECT_NE(message.find("'0001x' is not a valid integer value"), std::string::npos) << message;
    EXPECT_EQ(peer.received(), "CX");
    EXPECT_TRUE(channels[0].active);
    EXPECT_EQ(channels[0].edges[0], (capture::EdgePair{5, 6, 7, 8}));
}

// The pauses between commands are timers: the event loop runs through them, so a timer fires
// between the end of one wait and the start of the next.
TEST_F(ProbeCommandsTest, TheEventLoopRunsDuringThePausesBetweenCommands) {
    capture::Channels channels{};
    peer.setResponder([](char) { return std::string("^"); });
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    bool inPause = false;
    int pauses = 0;
    int ticksInPauses = 0;
    // A pause is taken to run from the end of one wait to the start of the next, and the six waits
    // of an upload give six ends.
    QObject::connect(&link, &ProbeLink::waitFinished, [&] {
        inPause = true;
        ++pauses;
    });
    QObject::connect(&link, &ProbeLink::waitStarted, [&] { inPause = false; });
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ticksInPauses += inPause ? 1 : 0; });
    // A timer at zero fires on each turn of the event loop, so its ticks show whether the loop
    // turns during a pause.
    ticker.start(0);

    EXPECT_EQ(uploadConfig(channels).wait, WaitResult::Done);
    EXPECT_EQ(pauses, 6);
    EXPECT_GT(ticksInPauses, 6);
}

// One command at a time, pauses included; the refused one sends nothing and the running one
// goes on.
TEST_F(ProbeCommandsTest, ASecondCommandIsRefusedWhileOneIsUnderWay) {
    capture::Channels channels{};
    answer({{'C', "{ 129 001 001}^"}, {'X', "^"}});
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    std::vector<std::string> refusals;
    const auto tryIdentify = [&] {
        try {
            // A refusal is thrown from the call itself, so this completion must never run.
            commands.identify([](const IdentifyResult&) { ADD_FAILURE() << "identify ended"; });
        } catch (const PortError& e) {
            refusals.emplace_back(e.what());
        }
    };
    // While "C" waits, and during the pause before "X".
    QObject::connect(&link, &ProbeLink::waitStarted, &link, [&] {
        // The count of refusals limits the tries to two: the first in the wait for "C", the second
        // in the pause after it. The wait for "X" starts and ends with two refusals noted and
        // tries nothing.
        if (refusals.empty()) {
            tryIdentify();
        }
    });
    QObject::connect(&link, &ProbeLink::waitFinished, &link, [&] {
        QTimer::singleShot(10, &link, [&] {
            if (refusals.size() == 1) {
                tryIdentify();
            }
        });
    });
    bool runningAtStart = false;
    const DownloadResult result = checkedRunToEnd<DownloadResult>([&](auto done) {
        commands.download(channels, {}, done);
        runningAtStart = commands.isRunning();
    });
    EXPECT_TRUE(runningAtStart);
    EXPECT_EQ(result.wait, WaitResult::Done);
    EXPECT_EQ(refusals, std::vector<std::string>(2, kCommandWaitingText));
    EXPECT_EQ(peer.received(), "CX");
    EXPECT_FALSE(commands.isRunning());
}

// abort() in a wait or in a pause ends the command Aborted, with nothing more sent; commands
// destroyed while one is under way call nothing.
TEST_F(ProbeCommandsTest, AbortAndDestructionEndACommandWithNothingMoreSent) {
    capture::Channels channels{};
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    // When abort() comes: in the wait for "1", as that wait ends, or 10 ms into the pause after
    // it.
    enum class When { InAWait, AsTheWaitEnds, InAPause };
    for (const When when : {When::InAWait, When::AsTheWaitEnds, When::InAPause}) {
        SCOPED_TRACE(static_cast<int>(when));
        const auto abort = [this] { commands.abort(); };
        // The peer aborts as "1" reaches it, in place of answering.
        peer.setResponder([&](char) {
            if (when != When::InAWait) {
                return std::string("^");
            }
            abort();
            return std::string();
        });
        // The handler refers to locals of this pass, so it is disconnected below before the pass
        // ends.
        const QMetaObject::Connection aborter =
            QObject::connect(&link, &ProbeLink::waitFinished, &link, [&, abort] {
                if (when == When::InAPause) {
                    QTimer::singleShot(10, &link, abort);
                } else if (when == When::AsTheWaitEnds) {
                    abort();
                }
            });
        // The peer gathers bytes over the whole test, so only those past this mark belong to this
        // pass.
        const std::size_t before = peer.received().size();
        const UploadResult result = uploadConfig(channels);
        QObject::disconnect(aborter);
        EXPECT_EQ(result.wait, WaitResult::Aborted);
        EXPECT_FALSE(result.error);
        EXPECT_TRUE(result.message.empty());
        EXPECT_EQ(peer.received().substr(before), "1");
        EXPECT_FALSE(commands.isRunning());
    }

    // Replaces a responder that refers to the loop variable, which is gone by now.
    peer.setResponder([](char) { return std::string("^"); });
    auto gone = std::make_unique<ProbeCommands>(link);
    bool called = false;
    gone->identify([&called](const IdentifyResult&) { called = true; });
    gone.reset();
    // Leaves time for a late completion to show itself, were one still to come.
    QTest::qWait(ProbeCommands::kPauseMs);
    EXPECT_FALSE(called);
    EXPECT_FALSE(link.isWaiting());
    // The link is free for the next command.
    EXPECT_EQ(reset().wait, WaitResult::Done);
}

// A port that goes away during a pause, and a reply past its bound: each ends the command
// with its error in the result, never thrown out of the event loop.
TEST_F(ProbeCommandsTest, FailuresAfterTheStartReachTheCompletion) {
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    answer({{'C', "{ 129 001 001}^"}});
    capture::Channels channels{};
    // The port closes as the wait for "C" ends. The options are therefore Done, and the failure
    // appears only when the pause is over and "X" is to be sent.
    QObject::connect(&link, &ProbeLink::waitFinished, &link, [this] { link.close(); });
    const DownloadResult result = download(channels);
    EXPECT_EQ(result.configWait, WaitResult::Done);
    EXPECT_EQ(errorText(result), "El puerto de la sonda no está abierto");
    EXPECT_EQ(peer.received(), "C");
}
