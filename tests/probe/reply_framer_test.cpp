/*
 * Exercises the framer that cuts a byte stream into "{...}" frames and ends a reply at "^" or at a
 * length bound. Bytes go in through feed(), which returns how many of them belonged to the reply;
 * the frames and state flags are then read back. State carries over from one feed() to the next,
 * so the tests vary how the same bytes are cut into pieces. Only reset() makes an ended framer
 * read again.
 */
#include "probe/reply_framer.h"

#include <gtest/gtest.h>

#include <algorithm>

using probe::ReplyFramer;

namespace {

using Lines = std::vector<std::string>;

// Ignores the counts feed() returns, so bytes past the end of a reply are simply lost here.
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
    // An opening brace inside a frame is plain data: "{ab{cd}" is one line, closed by the first
    // "}". An end mark inside a frame is both noted and kept as data, so after "{ab^" done and
    // inFrame are true together, and "c}" still completes "{ab^c}". Bytes outside frames, CR and
    // LF included, leave no trace in the lines.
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
    // The count includes the end mark: "{V1}^^" gives 4 + 1 = 5 and leaves the second mark unread.
    // In "{a^b}{c}^" the mark at the third byte takes effect only when the frame closes at the
    // fifth, so "{c}" is not part of the reply.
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
    // With the open frame forgotten, "c}" is noise, and the next "{" starts a frame as usual.
    EXPECT_EQ(framer.lines(), Lines{"{V2}"});
    EXPECT_FALSE(framer.endMarkSeen());
}

// The framer cannot tell whose end mark it reads. After reset() a lone "^" ends the new reply with
// no lines, so the caller has to keep old bytes away.
TEST(ReplyFramer, LateEndMarkOfThePreviousReplyEndsTheNextCommand) {
    ReplyFramer framer;
    framer.feed("{V1}");
    framer.reset();
    framer.feed("^");
    EXPECT_TRUE(framer.endMarkSeen());
    EXPECT_TRUE(framer.lines().empty());
}

TEST(ReplyFramer, OversizeFrameIsDroppedAndCounted) {
    // The bound includes both braces: 1 + (max - 2) + 1 is exactly max and is kept, while one more
    // character makes max + 1 and is dropped.
    const std::size_t max = ReplyFramer::kMaxFrameLength;
    const std::string longest = "{" + std::string(max - 2, 'a') + "}";
    const std::string tooLong = "{" + std::string(max - 1, 'b') + "}";

    ReplyFramer framer;
    framer.feed(longest);
    framer.feed(tooLong.substr(0, 100));
    // The long frame is split at 100 bytes to show that its length adds up across feeds. Its
    // closing brace still ends it, so "{V2}" right behind it is framed normally.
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
    // Fifteen times a frame's bound, and still within the reply's.
    const std::string block(ReplyFramer::kMaxFrameLength, 'x');
    framer.feed("{");
    for (int i = 0; i < 15; ++i) {
        framer.feed(block);
        EXPECT_LE(framer.pendingFrame().size(), ReplyFramer::kMaxFrameLength);
    }
    // The frame counts as dropped once, before its closing brace comes, and not again for each
    // further block. It stays open, so the "}" fed next closes it without adding a line.
    EXPECT_EQ(framer.droppedFrames(), 1);
    EXPECT_TRUE(framer.inFrame());
    framer.feed("}{ok}^");
    EXPECT_EQ(framer.lines(), Lines{"{ok}"});
    EXPECT_TRUE(framer.endMarkSeen());
}

namespace {

// n copies of text.
std::string repeated(const std::string& text, std::size_t n) {
    std::string all;
    all.reserve(text.size() * n);
    for (std::size_t i = 0; i < n; ++i) {
        all += text;
    }
    return all;
}

// The bytes of the lines, each followed by CR LF as the probe sends a table.
std::size_t tableLength(std::size_t lines, std::size_t lineLength) {
    return lines * (lineLength + 2);
}

} // namespace

TEST(ReplyFramer, AReplyEndsWhereItOutgrowsItsBound) {
    const std::size_t max = ReplyFramer::kMaxReplyLength;
    // The line has 34 characters, 36 with CR LF, so the full table takes 576 * 36 = 20736 bytes
    // and three times that is 62208.
    const std::string line = "{0001 1 00012 34567 2 00003 00010}";
    // A full table, 576 lines, is well inside the bound, with room for three more.
    ASSERT_LT(3 * tableLength(576, line.size()), max);
    struct Case {
        const char* name;
        std::string bytes;
        bool overflowed;
        std::size_t consumed;
    };
    const std::string fullTable = repeated(line + "\r\n", 576) + "^";
    // max - 5 line feeds and the 5 bytes of "{ab}^" put the end mark on the last byte allowed.
    // With one more byte in front, the mark falls at max + 1 and is never read, so the reply
    // overflows.
    const std::string exactly = std::string(max - 5, '\n') + "{ab}^";
    const Case cases[] = {
        {"a full table", fullTable, false, fullTable.size()},
        {"exactly the bound, end mark last", exactly, false, max},
        {"one byte more before the end mark", "\n" + exactly, true, max},
        {"table frames that never end", repeated(line + "\r\n", 4000), true, max},
        {"empty frames that never end", repeated("{}", max), true, max},
        {"a frame that never closes", "{" + std::string(2 * max, 'x'), true, max},
        {"noise without frames", std::string(2 * max, '\0'), true, max},
    };
    for (const Case& c : cases) {
        ReplyFramer framer;
        EXPECT_EQ(framer.feed(c.bytes), c.consumed) << c.name;
        EXPECT_EQ(framer.overflowed(), c.overflowed) << c.name;
        // ended() holds for both ways a reply can stop; overflowed() and endMarkSeen() tell them
        // apart.
        EXPECT_EQ(framer.ended(), true) << c.name;
        // Finished lines and the open frame are added together, so memory is bounded for the whole
        // reply and not just per frame.
        std::size_t stored = framer.pendingFrame().size();
        for (const std::string& frame : framer.lines()) {
            stored += frame.size();
        }
        EXPECT_LE(stored, max) << c.name;
        if (c.overflowed) {
            // Nothing more is read, and no frame stays open.
            EXPECT_EQ(framer.feed(line + "^"), 0u) << c.name;
            EXPECT_FALSE(framer.inFrame()) << c.name;
            EXPECT_TRUE(framer.pendingFrame().empty()) << c.name;
            EXPECT_FALSE(framer.endMarkSeen()) << c.name;
        }
    }
}

TEST(ReplyFramer, TheBoundCountsTheWholeReplyWhateverItsPieces) {
    // The same flood fed in pieces of every size overflows at the same byte.
    const std::string flood = repeated("{0001 1 00012 34567 2 00003 00010}\r\n", 2500);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
        ReplyFramer framer;
        std::size_t consumed = 0;
        for (std::size_t at = 0; at < flood.size(); at += piece) {
            // The last piece may be shorter: pieces of 4096 leave 3984 bytes at the end. Feeds
            // after the overflow return 0, so the sum stays at the bound.
            consumed += framer.feed(flood.data() + at, std::min(piece, flood.size() - at));
        }
        EXPECT_EQ(consumed, ReplyFramer::kMaxReplyLength) << piece;
        EXPECT_TRUE(framer.overflowed()) << piece;
        // 36 is a 34-character frame plus CR LF. The integer division leaves out the frame that
        // the bound cuts short.
        EXPECT_EQ(framer.lines().size(), ReplyFramer::kMaxReplyLength / 36) << piece;

        // The next command starts clean.
        framer.reset();
        EXPECT_FALSE(framer.overflowed());
        EXPECT_EQ(framer.feed("{V1}^"), 5u);
        EXPECT_EQ(framer.lines(), Lines{"{V1}"});
    }
}
