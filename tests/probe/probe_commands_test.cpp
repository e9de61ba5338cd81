#include "probe/probe_commands.h"
#include "probe/reply_error.h"
#include "tests/probe/link_fixture.h"
#include "tests/probe/x_line.h"
#include "tests/support/timeouts.h"

#include <QSignalSpy>

using namespace probe;

class ProbeCommandsTest : public LinkFixture {
public:
    ProbeCommands commands{link};
};

TEST_F(ProbeCommandsTest, IdentifyReadsTheFirstFrameOrReportsNone) {
    struct Case {
        std::string reply;
        std::optional<std::string> version;
    };
    const Case cases[] = {
        {"{V3}^", "V3"},     {"{1.2}{9.9}^", "1.2"},           {"{}^", ""},
        {"^", std::nullopt}, {"{never closed^", std::nullopt},
    };
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    for (const Case& c : cases) {
        answer({{'W', c.reply}});
        const IdentifyResult result = commands.identify();
        EXPECT_EQ(result.wait, WaitResult::Done) << c.reply;
        EXPECT_EQ(result.version, c.version) << c.reply;
    }
}

TEST_F(ProbeCommandsTest, IdentifyAndResetTimeOutOnASilentProbe) {
    link.setTimeoutMs(kShortReplyTimeoutMs);
    EXPECT_EQ(commands.identify().wait, WaitResult::TimedOut);
    EXPECT_EQ(commands.reset(), WaitResult::TimedOut);
    EXPECT_EQ(peer.received(), "WR");
}

TEST_F(ProbeCommandsTest, UploadSendsDigitsAndOptionsCharacters) {
    capture::Channels channels{};
    channels[1].active = channels[1].rising = true;
    channels[2].active = channels[2].rising = channels[2].falling = channels[2].trigger =
        channels[2].inverted = true;
    peer.setResponder([](char) { return std::string("^"); });
    link.setTimeoutMs(kNeverReplyTimeoutMs);

    const UploadResult result = commands.uploadConfig(channels);
    EXPECT_EQ(result.wait, WaitResult::Done);
    EXPECT_EQ(result.answered, 6);
    EXPECT_EQ(peer.received(), "1\x01"
                               "2\xc1"
                               "3\xf9");
    EXPECT_EQ(result.message, "¡Enviado! Channel1=0 Channel2=192 Channel3=248");
}

TEST_F(ProbeCommandsTest, UploadStopsAtTheFirstUnansweredCommand) {
    capture::Channels channels{};
    int seen = 0;
    peer.setResponder([&seen](char) { return ++seen == 1 ? std::string("^") : std::string(); });
    link.setTimeoutMs(kShortReplyTimeoutMs);

    const UploadResult result = commands.uploadConfig(channels);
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
        if (c == '1') {
            channels[0].rising = true;
            capture::packOptions(channels[0]);
        }
        return std::string("^");
    });
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    EXPECT_EQ(commands.uploadConfig(channels).wait, WaitResult::Done);
    EXPECT_EQ(peer.received().substr(0, 2), "1\x41");
}

TEST_F(ProbeCommandsTest, DownloadAppliesOptionsThenTables) {
    capture::Channels channels{};
    channels[1].edges[50] = {1, 1, 1, 1};
    answer({{'C', "{ 193 001 249}\r\n^"},
            {'X', xLine("1", "00012", "34567", "3", "00003", "00010") + "\r\n" +
                      xLine("1", "00013", "00001", "1", "00013", "00500") + "\r\n^"}});
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    QSignalSpy frames(&link, &ProbeLink::framesReceived);
    int applied = 0;
    int timedOut = 0;
    bool activeWhenApplied = false;
    const DownloadHooks hooks{[&] {
                                  ++applied;
                                  activeWhenApplied = channels[0].active;
                              },
                              [&] { ++timedOut; }};

    const DownloadResult result = commands.download(channels, hooks);
    EXPECT_EQ(result.configWait, WaitResult::Done);
    EXPECT_EQ(result.wait, WaitResult::Done);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(timedOut, 0);
    EXPECT_TRUE(activeWhenApplied);
    EXPECT_EQ(peer.received(), "CX");
    EXPECT_FALSE(frames.isEmpty());

    EXPECT_TRUE(channels[0].active && channels[0].rising && !channels[0].falling);
    EXPECT_EQ(channels[1].optionsByte, 0);
    EXPECT_EQ(channels[2].optionsByte, 248);
    EXPECT_EQ(channels[0].edges[0], (capture::EdgePair{12, 34567, 13, 500}));
    EXPECT_EQ(channels[0].edges[1], (capture::EdgePair{13, 1, 0, 0}));
    EXPECT_EQ(channels[2].edges[0], (capture::EdgePair{0, 0, 3, 10}));
    EXPECT_EQ(channels[1].edges[50], capture::EdgePair{});
}

TEST_F(ProbeCommandsTest, DownloadGoesOnWhenTheOptionsTimeOut) {
    capture::Channels channels{};
    channels[0].trigger = true;
    capture::packOptions(channels[0]);
    answer({{'X', xLine("2", "00001", "00002", "", "", "") + "^"}});
    link.setTimeoutMs(kShortReplyTimeoutMs);
    int applied = 0;
    int timedOut = 0;

    const DownloadResult result =
        commands.download(channels, {[&] { ++applied; }, [&] { ++timedOut; }});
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
    answer({{'C', "{ 001 001 abc}^"}, {'X', "^"}});
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    std::vector<std::string> told;
    commands.onReplyRejected([&told](const std::string& text) { told.push_back(text); });
    const std::string expected =
        "Respuesta a \"C\" no válida (primera línea): 'abc' is not a valid integer value";
    try {
        commands.download(channels);
        ADD_FAILURE() << "download went through";
    } catch (const ReplyError& e) {
        EXPECT_EQ(e.what(), expected);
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
    answer({{'C', "{ 129 001 001}^"},
            {'X', xLine("1", "00001", "00001", "1", "00002", "00002") +
                      xLine("1", "0001x", "00001", "", "", "") + "^"}});
    link.setTimeoutMs(kNeverReplyTimeoutMs);
    try {
        commands.download(channels);
        ADD_FAILURE() << "download went through";
    } catch (const ReplyError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("Respuesta a \"X\" no válida: Línea 2 ", 0), 0u) << message;
        EXPECT_NE(message.find("'0001x' is not a valid integer value"), std::string::npos)
            << message;
    }
    EXPECT_EQ(peer.received(), "CX");
    EXPECT_TRUE(channels[0].active);
    EXPECT_EQ(channels[0].edges[0], (capture::EdgePair{5, 6, 7, 8}));
}
