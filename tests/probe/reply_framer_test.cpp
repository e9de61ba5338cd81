#include "probe/reply_framer.h"

#include <gtest/gtest.h>

using probe::ReplyFramer;

namespace {

using Lines = std::vector<std::string>;

void feedAll(ReplyFramer& framer, const std::vector<std::string>& feeds) {
    for (const std::string& chunk : feeds) {
        framer.feed(chunk);
    }
}

std::vector<std::string> oneByteEach(const std::string& text) {
    std::vector<std::string> feeds;
    for (char c : text) {
        feeds.emplace_back(1, c);
    }
    return feeds;
}

} // namespace

TEST(ReplyFramer, FramesAndEndMark) {
    struct Case {
        const char* name;
        std::vector<std::string> feeds;
        Lines lines;
        bool done;
        bool inFrame;
        std::string pending;
    };
    const Case cases[] = {
        {"frame then end mark later", {"{V1}", "^"}, {"{V1}"}, true, false, ""},
        {"whole reply in one piece", {"{V1}^"}, {"{V1}"}, true, false, ""},
        {"one frame per event", {"{V1}", "{V2}", "^"}, {"{V1}", "{V2}"}, true, false, ""},
        {"two frames in one event", {"{V1}{V2}", "^"}, {"{V1}", "{V2}"}, true, false, ""},
        {"two frames and end mark at once", {"{V1}{V2}^"}, {"{V1}", "{V2}"}, true, false, ""},
        {"frame split over two events", {"{ab", "c}"}, {"{abc}"}, false, false, ""},
        {"byte by byte", oneByteEach("{V1}{V2}^"), {"{V1}", "{V2}"}, true, false, ""},
        {"brace inside an open frame", {"{ab{cd}"}, {"{ab{cd}"}, false, false, ""},
        {"garbage between frames",
         {"\r\n{V1}\r\nx}y", "z{V2}\n\r^\r\n"},
         {"{V1}", "{V2}"},
         true,
         false,
         ""},
        {"end mark inside an open frame", {"{ab^"}, {}, true, true, "{ab^"},
        {"end mark kept when the frame closes", {"{ab^", "c}"}, {"{ab^c}"}, true, false, ""},
        {"frames after the end mark belong to no reply", {"^{V1}"}, {}, true, false, ""},
        {"nor do frames in a later piece", {"{V1}^", "{V2}"}, {"{V1}"}, true, false, ""},
        {"no answer", {}, {}, false, false, ""},
        {"8-bit bytes kept", {"{V\xe1\xf1}^"}, {"{V\xe1\xf1}"}, true, false, ""},
        {"empty frame", {"{}^"}, {"{}"}, true, false, ""},
    };
    for (const Case& c : cases) {
        ReplyFramer framer;
        feedAll(framer, c.feeds);
        EXPECT_EQ(framer.lines(), c.lines) << c.name;
        EXPECT_EQ(framer.endMarkSeen(), c.done) << c.name;
        EXPECT_EQ(framer.inFrame(), c.inFrame) << c.name;
        EXPECT_EQ(framer.pendingFrame(), c.pending) << c.name;
        EXPECT_EQ(framer.droppedFrames(), 0) << c.name;
    }
}

TEST(ReplyFramer, FeedTellsHowManyBytesBelongToTheReply) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t consumed;
        Lines lines;
    };
    const Case cases[] = {
        {"no end mark: all of it", "{V1}\r\n{V2", 9, {"{V1}"}},
        {"up to the end mark", "{V1}^^", 5, {"{V1}"}},
        {"a stray frame after the end mark", "{V1}\r\n^{0001 1 00000 00001}", 7, {"{V1}"}},
        {"end mark in a frame: up to its close", "{a^b}{c}^", 5, {"{a^b}"}},
        {"end mark first", "^{V1}", 1, {}},
    };
    for (const Case& c : cases) {
        ReplyFramer framer;
        EXPECT_EQ(framer.feed(c.bytes), c.consumed) << c.name;
        EXPECT_EQ(framer.lines(), c.lines) << c.name;
        // Once ended, nothing more is read.
        if (framer.ended()) {
            EXPECT_EQ(framer.feed("{late}^"), 0u) << c.name;
            EXPECT_EQ(framer.lines(), c.lines) << c.name;
        }
    }
}

TEST(ReplyFramer, ResetStartsTheNextCommandClean) {
    ReplyFramer framer;
    // A timed-out reply: one frame stored, another left open.
    framer.feed("{V1}{ab");
    framer.reset();
    EXPECT_TRUE(framer.lines().empty());
    EXPECT_FALSE(framer.inFrame());
    EXPECT_TRUE(framer.pendingFrame().empty());

    // The rest of the old open frame arrives: outside any frame now, so ignored.
    framer.feed("c}{V2}");
    EXPECT_EQ(framer.lines(), Lines{"{V2}"});
    EXPECT_FALSE(framer.endMarkSeen());
}

TEST(ReplyFramer, LateEndMarkOfThePreviousReplyEndsTheNextCommand) {
    ReplyFramer framer;
    framer.feed("{V1}");
    framer.reset();
    framer.feed("^");
    EXPECT_TRUE(framer.endMarkSeen());
    EXPECT_TRUE(framer.lines().empty());
}

TEST(ReplyFramer, OversizeFrameIsDroppedAndCounted) {
    const std::size_t max = ReplyFramer::kMaxFrameLength;
    const std::string longest = "{" + std::string(max - 2, 'a') + "}";
    const std::string tooLong = "{" + std::string(max - 1, 'b') + "}";

    ReplyFramer framer;
    framer.feed(longest);
    framer.feed(tooLong.substr(0, 100));
    framer.feed(tooLong.substr(100) + "{V2}");
    ASSERT_EQ(framer.lines().size(), 2u);
    EXPECT_EQ(framer.lines()[0], longest);
    EXPECT_EQ(framer.lines()[1], "{V2}");
    EXPECT_EQ(framer.droppedFrames(), 1);

    // A second one in the same reply counts too; the end mark still ends the reply.
    framer.feed(tooLong + "^");
    EXPECT_EQ(framer.droppedFrames(), 2);
    EXPECT_TRUE(framer.endMarkSeen());

    framer.reset();
    EXPECT_EQ(framer.droppedFrames(), 0);
}

TEST(ReplyFramer, NeverClosedFrameStaysBounded) {
    ReplyFramer framer;
    const std::string block(std::size_t{64} * 1024, 'x');
    framer.feed("{");
    for (int i = 0; i < 16; ++i) {
        framer.feed(block);
        EXPECT_LE(framer.pendingFrame().size(), ReplyFramer::kMaxFrameLength);
    }
    EXPECT_EQ(framer.droppedFrames(), 1);
    EXPECT_TRUE(framer.inFrame());
    framer.feed("}{ok}^");
    EXPECT_EQ(framer.lines(), Lines{"{ok}"});
    EXPECT_TRUE(framer.endMarkSeen());
}
