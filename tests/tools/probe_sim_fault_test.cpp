/*
 * Checks how a fault mode turns a clean reply into timed writes, how the output queue releases
 * those writes, and how the command line selects it all. shapeReply takes a mode and a CleanReply
 * and gives a Reply made of chunks, with a pause before a chunk, an optional repeated part and a
 * hang-up flag. The queue tests push such a Reply at a time point, ask what is due, and consume
 * what was taken. Time is passed in as an argument, so the pauses are tested without sleeping.
 */
#include "tools/probe-sim/fault_injector.h"
#include "tools/probe-sim/output_queue.h"
#include "tools/probe-sim/sim_options.h"
#include "tools/probe-sim/wire_format.h"

#include <gtest/gtest.h>

namespace {

using namespace probesim;

// The three parts are the kind of reply, its frames and the text that follows each frame. The end
// mark is not among them, as shapeReply adds it, or leaves it out, according to the mode.
const CleanReply kVersion{ReplyKind::Identify, {"{V1}"}, ""};
const CleanReply kReset{ReplyKind::Reset, {}, ""};
const CleanReply kConfig{ReplyKind::Config, {"{ 209 193 161}"}, ""};
// The last line has a blank rising half and a filled falling half, so the modes also meet a line
// that is half empty.
const CleanReply kTable{ReplyKind::Table,
                        {"{0001 1 00000 00100 1 00000 00150}", "{0002 2 00001 00200 2 00001 00300}",
                         "{0003               3 00002 00400}"},
                        "\r\n"};

// The frames a reader would complete: "{" opens, "}" closes, everything else outside is noise.
std::vector<std::string> framesIn(const std::string& bytes) {
    std::vector<std::string> frames;
    std::string open;
    bool inFrame = false;
    for (const char c : bytes) {
        if (c == '{') {
            inFrame = true;
        }
        if (inFrame) {
            open += c;
        }
        if (inFrame && c == '}') {
            frames.push_back(open);
            open.clear();
            inFrame = false;
        }
    }
    return frames;
}

struct FaultCase {
    FaultMode mode;
    // Points at one of the constants above, which outlive the case; nothing here owns it.
    const CleanReply* clean;
    std::string bytes;
    bool hangUp;
};

TEST(FaultInjector, BytesOfEachMode) {
    // OpenFrame drops the last closing brace together with the line ending after it, and a reply
    // without frames gets a lone "{". Malformed keeps the field widths: "193" becomes " 1A", and
    // the overflow field of the second table line becomes "0A0B1". The version has no number field
    // to spoil and passes unchanged. HangUp sends half the reply, rounded down: two bytes of
    // "{V1}", none for a reset.
    const FaultCase cases[] = {
        {FaultMode::None, &kVersion, "{V1}^", false},
        {FaultMode::None, &kReset, "^", false},
        {FaultMode::Silent, &kVersion, "", false},
        {FaultMode::Silent, &kReset, "", false},
        {FaultMode::NoEnd, &kVersion, "{V1}", false},
        {FaultMode::NoEnd, &kReset, "", false},
        {FaultMode::OpenFrame, &kVersion, "{V1^", false},
        {FaultMode::OpenFrame, &kReset, "{^", false},
        {FaultMode::OpenFrame, &kTable,
         "{0001 1 00000 00100 1 00000 00150}\r\n{0002 2 00001 00200 2 00001 00300}\r\n"
         "{0003               3 00002 00400^",
         false},
        {FaultMode::Malformed, &kVersion, "{V1}^", false},
        {FaultMode::Malformed, &kConfig, "{ 209  1A 161}^", false},
        {FaultMode::Malformed, &kTable,
         "{0001 1 00000 00100 1 00000 00150}\r\n{0002 2 0A0B1 00200 2 00001 00300}\r\n"
         "{0003               3 00002 00400}\r\n^",
         false},
        {FaultMode::HangUp, &kVersion, "{V", true},
        {FaultMode::HangUp, &kReset, "", true},
        {FaultMode::Stall, &kVersion, "{V1}^", false},
        {FaultMode::Endless, &kVersion, "{V1}", false},
        {FaultMode::Endless, &kReset, "", false},
        {FaultMode::DoubleEnd, &kVersion, "{V1}^^", false},
        {FaultMode::DoubleEnd, &kReset, "^^", false},
        {FaultMode::Stray, &kReset, std::string("^") + kStrayFrame + "\r\n", false},
        // Only the table floods: the connect and the options still work.
        {FaultMode::Flood, &kVersion, "{V1}^", false},
        {FaultMode::Flood, &kConfig, "{ 209 193 161}^", false},
        {FaultMode::FloodEmpty, &kConfig, "{ 209 193 161}^", false},
    };
    for (const FaultCase& c : cases) {
        // Names the mode and the expected bytes in a failure message, since all the rows share the
        // two checks below.
        SCOPED_TRACE(std::string(faultModeName(c.mode)) + " " + c.bytes);
        const Reply reply = shapeReply(c.mode, *c.clean);
        EXPECT_EQ(reply.bytes(), c.bytes);
        EXPECT_EQ(reply.hangUp, c.hangUp);
    }
}

// With several lines the second one is spoiled; a lone line has to serve itself. The rising half
// is used when it is filled, otherwise the falling half, so there is a broken number in either
// case.
TEST(FaultInjector, MalformedTableUsesTheFirstLineWhenItIsTheOnlyOne) {
    const CleanReply oneLine{ReplyKind::Table, {"{0001 3 00002 00400              }"}, "\r\n"};
    EXPECT_EQ(shapeReply(FaultMode::Malformed, oneLine).bytes(),
              "{0001 3 0A0B1 00400              }\r\n^");
    const CleanReply fallingOnly{ReplyKind::Table, {"{0001               3 00002 00400}"}, "\r\n"};
    EXPECT_EQ(shapeReply(FaultMode::Malformed, fallingOnly).bytes(),
              "{0001               3 0A0B1 00400}\r\n^");
}

TEST(FaultInjector, SplitCutsEveryFrameAcrossWritesWithPauses) {
    const Reply reply = shapeReply(FaultMode::Split, kTable);
    // Splitting changes when the bytes go out, not which bytes they are.
    EXPECT_EQ(reply.bytes(), shapeReply(FaultMode::None, kTable).bytes());
    // Two pieces for each frame and one for the end mark: three frames give seven chunks. This is
    // an ASSERT because the checks below use the first and last chunk.
    ASSERT_EQ(reply.chunks.size(), 2 * kTable.frames.size() + 1);
    EXPECT_EQ(reply.chunks.front().pauseMs, 0);
    for (std::size_t i = 0; i < reply.chunks.size(); ++i) {
        const std::string& bytes = reply.chunks[i].bytes;
        if (i > 0) {
            EXPECT_EQ(reply.chunks[i].pauseMs, kSplitPauseMs);
        }
        // No piece holds a whole frame.
        EXPECT_TRUE(framesIn(bytes).empty()) << bytes;
    }
    EXPECT_EQ(reply.chunks.back().bytes, "^");
}

TEST(FaultInjector, ExtrasAfterTheReplyAndTheStallAreWritesOfTheirOwn) {
    struct Case {
        FaultMode mode;
        std::vector<ReplyChunk> chunks;
    };
    const std::string table = shapeReply(FaultMode::None, kTable).bytes();
    // The table is 109 bytes, three lines of 36 with their CR LF and one end mark. The cut falls
    // after byte 54, inside the second line, so a stalled reader is left holding an unfinished
    // frame.
    const std::size_t middle = table.size() / 2;
    const Case cases[] = {
        {FaultMode::Stall, {{table.substr(0, middle), 0}, {table.substr(middle), kStallPauseMs}}},
        {FaultMode::DoubleEnd, {{table, 0}, {"^", kExtraPauseMs}}},
        {FaultMode::Stray, {{table, 0}, {std::string(kStrayFrame) + "\r\n", kExtraPauseMs}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(faultModeName(c.mode));
        const Reply reply = shapeReply(c.mode, kTable);
        EXPECT_EQ(reply.chunks, c.chunks);
        // None of these modes has a repeating part: after the last chunk the reply is over.
        EXPECT_FALSE(reply.repeated.has_value());
    }
    // The stray line is a well-formed table line, so it would be read as data if it leaked.
    EXPECT_EQ(framesIn(kStrayFrame), std::vector<std::string>{kStrayFrame});
    // The same length as a real edge line means a reader cannot tell the stray line apart by its
    // size.
    EXPECT_EQ(std::string(kStrayFrame).size(), std::size_t{kEdgeFrameLength});
}

// The noise has to stay outside the braces and hold no "^" of its own. Otherwise a reader would
// see a changed frame or stop too early.
TEST(FaultInjector, GarbageLeavesTheFramesAndTheEndMarkIntact) {
    for (const CleanReply* clean : {&kVersion, &kReset, &kTable}) {
        const std::string bytes = shapeReply(FaultMode::Garbage, *clean).bytes();
        const std::string plain = shapeReply(FaultMode::None, *clean).bytes();
        EXPECT_GT(bytes.size(), plain.size() + 2);
        EXPECT_EQ(framesIn(bytes), clean->frames);
        EXPECT_EQ(bytes.find('^'), bytes.size() - 1) << "one end mark, at the end";
        EXPECT_NE(bytes.find('\0'), std::string::npos);
        // For the version and the reset, CR LF can come from the noise alone, as their clean
        // replies have no line ending. The table brings its own.
        EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    }
}

TEST(OutputQueue, UnpacedChunksGoOutAfterTheirPauses) {
    using namespace std::chrono_literals;
    const OutputQueue::Clock::time_point t0{};
    OutputQueue queue;
    queue.push(shapeReply(FaultMode::Split, kVersion), t0);
    // due() shows what may be written now and consume() removes what was written. Taking one byte
    // of two leaves "V" due at the same time, which is how a partial write is carried on.
    EXPECT_EQ(queue.due(t0), "{V");
    queue.consume(1);
    EXPECT_EQ(queue.due(t0), "V");
    queue.consume(1);
    EXPECT_EQ(queue.due(t0 + 19ms), "");
    // Pauses add up along the reply: the second piece is due at 20 ms and the end mark at 40 ms.
    // nextTime() gives the moment at which asking again is worthwhile.
    EXPECT_EQ(queue.nextTime(), t0 + 20ms);
    EXPECT_EQ(queue.due(t0 + 20ms), "1}");
    queue.consume(2);
    EXPECT_EQ(queue.due(t0 + 39ms), "");
    EXPECT_EQ(queue.due(t0 + 40ms), "^");
    queue.consume(1);
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.nextTime().has_value());
}

TEST(OutputQueue, PacedOutputKeepsTheLineRate) {
    using namespace std::chrono_literals;
    const OutputQueue::Clock::time_point t0{};
    OutputQueue queue(OutputQueue::kLineCharsPerSecond);
    const std::string bytes(20, 'x');
    queue.push(Reply{{{bytes, 0}}, false, std::nullopt}, t0);
    // 8 characters at 1920 per second take about 4.2 ms.
    EXPECT_EQ(queue.due(t0).size(), OutputQueue::kPacedPiece);
    // The first piece occupies the line for 8 / 1920 s, about 4.17 ms, so nothing is due at 4 ms
    // and the next eight characters are due at 5 ms.
    queue.consume(8);
    EXPECT_EQ(queue.due(t0 + 4ms), "");
    EXPECT_EQ(queue.due(t0 + 5ms).size(), 8u);
    queue.consume(8);
    // Two full pieces end at about 8.33 ms, and the four characters left of the twenty are then
    // due together.
    EXPECT_EQ(queue.due(t0 + 9ms), "xxxx");
    queue.consume(4);
    EXPECT_TRUE(queue.empty());
    // A reply queued meanwhile waits for the line.
    queue.push(Reply{{{"^", 0}}, false, std::nullopt}, t0);
    // The queue is empty, yet the line is busy until 20 / 1920 s, about 10.4 ms. The pace
    // therefore has to outlast the reply that used up the line.
    EXPECT_EQ(queue.due(t0), "");
    EXPECT_EQ(queue.due(t0 + 11ms), "^");
}

TEST(OutputQueue, AnEndlessReplyRepeatsItsFillerAndHoldsTheLine) {
    using namespace std::chrono_literals;
    const OutputQueue::Clock::time_point t0{};
    const auto pause = std::chrono::milliseconds(kEndlessPauseMs);
    OutputQueue queue;
    queue.push(shapeReply(FaultMode::Endless, kVersion), t0);
    EXPECT_EQ(queue.due(t0), "{V1}");
    queue.consume(4);
    // Asking one millisecond early and then on time pins each repeat to a multiple of the pause,
    // so the repeats do not drift.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(queue.due(t0 + i * pause - 1ms), "") << i;
        EXPECT_EQ(queue.due(t0 + i * pause), kEndlessFiller) << i;
        if (i == 2) {
            // Whatever it is asked meanwhile goes unanswered.
            queue.push(shapeReply(FaultMode::None, kReset), t0 + i * pause);
        }
        // The filler is two bytes long; taking both of them schedules the next repeat.
        queue.consume(2);
    }
    EXPECT_FALSE(queue.empty());

    // Without frames, only the filler.
    OutputQueue reset;
    reset.push(shapeReply(FaultMode::Endless, kReset), t0);
    // There are no bytes before the filler, and the first filler still waits one full pause
    // instead of going out at once.
    EXPECT_EQ(reset.due(t0), "");
    EXPECT_EQ(reset.due(t0 + pause), kEndlessFiller);
}

TEST(OutputQueue, AFloodingTableNeverEndsAndNeverPauses) {
    const OutputQueue::Clock::time_point t0{};
    // A flooding table starts as the complete table without its end mark, which is just what NoEnd
    // produces.
    const std::string table = shapeReply(FaultMode::NoEnd, kTable).bytes();
    struct Case {
        FaultMode mode;
        std::string unit;
        int count;
    };
    const Case cases[] = {
        {FaultMode::Flood, std::string(kFloodFrame) + "\r\n", kFloodLinesPerWrite},
        {FaultMode::FloodEmpty, "{}", kFloodEmptyFramesPerWrite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(faultModeName(c.mode)));
        OutputQueue queue;
        queue.push(shapeReply(c.mode, kTable), t0);
        EXPECT_EQ(queue.due(t0), table);
        queue.consume(table.size());
        for (int i = 0; i < 3; ++i) {
            // Due at once, every time, and never an end mark.
            const std::string block(queue.due(t0));
            ASSERT_EQ(block.size(), c.unit.size() * static_cast<std::size_t>(c.count));
            EXPECT_EQ(block.substr(0, c.unit.size()), c.unit);
            EXPECT_EQ(block.find('^'), std::string::npos);
            if (c.mode == FaultMode::Flood) {
                EXPECT_EQ(framesIn(block).size(), static_cast<std::size_t>(c.count));
            }
            queue.consume(block.size());
        }
        // Whatever it is asked meanwhile goes unanswered.
        queue.push(shapeReply(FaultMode::None, kVersion), t0);
        EXPECT_EQ(std::string(queue.due(t0)).find("{V1}"), std::string::npos);
    }
}

// The hang-up must wait until the bytes are consumed and then for a delay of its own. Closing
// sooner could cost the reader the end of the half reply.
TEST(OutputQueue, HangUpComesAfterTheBytes) {
    const OutputQueue::Clock::time_point t0{};
    OutputQueue queue;
    queue.push(shapeReply(FaultMode::HangUp, kVersion), t0);
    EXPECT_FALSE(queue.hangUpDue(t0));
    EXPECT_EQ(queue.due(t0), "{V");
    queue.consume(2);
    EXPECT_FALSE(queue.hangUpDue(t0));
    // The hang-up counts as a pending event, so a caller that sleeps until nextTime() also wakes
    // for it when no bytes are left.
    EXPECT_EQ(queue.nextTime(), t0 + OutputQueue::kHangUpDelay);
    EXPECT_TRUE(queue.hangUpDue(t0 + OutputQueue::kHangUpDelay));
    EXPECT_EQ(queue.due(t0 + OutputQueue::kHangUpDelay), "");
}

struct ArgumentsCase {
    std::vector<std::string> arguments;
    std::string error; // empty: valid
};

TEST(SimOptions, ParsesTheCommandLine) {
    // A value may follow its option as the next argument or after "=", and both forms are mixed
    // here. The value "V 2" contains a blank and has to stay whole.
    const ParsedArguments all =
        parseSimArguments({"--link", "/tmp/probe", "--capture=c.txt", "--version", "V 2", "--pace",
                           "--fault", "open-frame"});
    ASSERT_EQ(all.error, "");
    EXPECT_EQ(all.options.link, "/tmp/probe");
    EXPECT_EQ(all.options.capture, "c.txt");
    EXPECT_EQ(all.options.version, "V 2");
    EXPECT_TRUE(all.options.pace);
    EXPECT_EQ(all.options.fault, FaultMode::OpenFrame);
    EXPECT_FALSE(all.options.help);

    // No arguments at all is a valid start, with the default version, no fault and no pacing.
    const ParsedArguments none = parseSimArguments({});
    EXPECT_EQ(none.error, "");
    EXPECT_EQ(none.options.version, kDefaultVersion);
    EXPECT_EQ(none.options.fault, FaultMode::None);
    EXPECT_FALSE(none.options.pace);

    EXPECT_TRUE(parseSimArguments({"--help"}).options.help);

    // The error text names the argument at fault, and an option without a value is told apart from
    // a switch that was given one.
    const ArgumentsCase bad[] = {
        {{"--fault", "sometimes"}, "unknown fault mode: sometimes"},
        {{"--link"}, "--link needs a value"},
        {{"--pace=yes"}, "--pace takes no value"},
        {{"extra"}, "unknown argument: extra"},
    };
    for (const ArgumentsCase& c : bad) {
        EXPECT_EQ(parseSimArguments(c.arguments).error, c.error);
    }
}

TEST(SimOptions, EveryFaultModeNameRoundTrips) {
    // The names are written out by hand, so a new mode is checked here only once its name is added
    // to the list.
    for (const char* name :
         {"none", "silent", "no-end", "split", "garbage", "open-frame", "malformed", "hangup",
          "stall", "endless", "double-end", "stray", "flood", "flood-empty"}) {
        const auto mode = parseFaultMode(name);
        ASSERT_TRUE(mode.has_value()) << name;
        EXPECT_EQ(faultModeName(*mode), name);
    }
}

} // namespace
