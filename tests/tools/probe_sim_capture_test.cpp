/*
 * Checks the built-in edge captures and the reading and writing of capture files. Frames are lines
 * of 34 characters; readTable() cuts them by column into rising and falling tick lists per
 * channel, and the checks of counts, order, pulse widths and gaps work on those lists. Built-in
 * frames and those of the sample file take the same path, so a shifted column would show in both.
 */
#include "capture/channel_data.h"
#include "tests/support/temp_dir.h"
#include "tools/probe-sim/capture_file.h"
#include "tools/probe-sim/demo_capture.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>

namespace {

using namespace probesim;

// The table as a front end reads it: per channel, the rising and the falling timestamps in
// ticks, in line order, fields cut out by column.
struct ReadTable {
    // Index 0 holds channel 1; the digit in the line counts from 1.
    std::array<std::vector<std::int64_t>, 3> rising;
    std::array<std::vector<std::int64_t>, 3> falling;
};

// The column counts from 1 and the field is five characters wide. The digit check records a
// failure without stopping, so text with no number at its start goes on to make stoll() throw.
std::int64_t field(const std::string& line, int column) {
    const std::string text = line.substr(static_cast<std::size_t>(column - 1), 5);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        << line;
    return std::stoll(text);
}

ReadTable readTable(const std::vector<std::string>& lines) {
    ReadTable table;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.size(), 34u) << line;
        // Reads one half of a line, its channel digit, overflow count and ticks. In {0001 1 00000
        // 00100 1 00000 00150} the digit at column 7 sends columns 9 and 15, overflow 0 and tick
        // 100, to rising[0]; the digit at column 21 sends tick 150 to falling[0]. Another
        // character in the digit's place means that half holds no edge and is skipped.
        const auto half = [&](int digitColumn, auto& target) {
            const char digit = line[static_cast<std::size_t>(digitColumn - 1)];
            if (digit >= '1' && digit <= '3') {
                const std::int64_t overflows = field(line, digitColumn + 2);
                const std::int64_t ticks = field(line, digitColumn + 8);
                EXPECT_LT(ticks, 65536) << line;
                target[static_cast<std::size_t>(digit - '1')].push_back(capture::totalTicks(
                    static_cast<std::int32_t>(overflows), static_cast<std::int32_t>(ticks)));
            }
        };
        half(7, table.rising);
        half(21, table.falling);
    }
    return table;
}

// The name is the one builtInCapture() must answer with these same frames.
struct BuiltIn {
    const char* name;
    std::vector<std::string> frames;
};

std::vector<BuiltIn> builtIns() {
    return {{"demo", demoEdgeFrames()}, {"full", fullEdgeFrames()}};
}

TEST(BuiltInCaptures, ThreeChannelsWithinTheTableCapacity) {
    for (const BuiltIn& capture : builtIns()) {
        const ReadTable table = readTable(capture.frames);
        for (std::size_t ch = 0; ch < 3; ++ch) {
            SCOPED_TRACE(std::string(capture.name) + " channel " + std::to_string(ch + 1));
            EXPECT_GT(table.rising[ch].size(), 4u);
            EXPECT_LE(table.rising[ch].size(), static_cast<std::size_t>(capture::kEdgeCapacity));
            // Other tests pair edge k of one list with edge k of the other, which would run past
            // the shorter list if the counts differed.
            EXPECT_EQ(table.rising[ch].size(), table.falling[ch].size());
            EXPECT_TRUE(std::is_sorted(table.rising[ch].begin(), table.rising[ch].end()));
            EXPECT_TRUE(std::is_sorted(table.falling[ch].begin(), table.falling[ch].end()));
        }
        EXPECT_EQ(builtInCapture(capture.name), capture.frames);
    }
    EXPECT_FALSE(builtInCapture("sample.cap").has_value());
}

TEST(BuiltInCaptures, OptionsMatchTheEdgeOrderOfEachRow) {
    const OptionCodes codes = demoOptionCodes();
    for (const BuiltIn& capture : builtIns()) {
        const ReadTable table = readTable(capture.frames);
        for (std::size_t ch = 0; ch < 3; ++ch) {
            SCOPED_TRACE(std::string(capture.name) + " channel " + std::to_string(ch + 1));
            capture::ChannelRecord channel;
            // The option codes lie one above the options byte, so 1 comes off before
            // unpackOptions() sets the flags.
            channel.optionsByte = static_cast<std::uint8_t>(codes[ch] - 1);
            capture::unpackOptions(channel);
            EXPECT_TRUE(channel.active);
            // Exactly one edge may be chosen, since the loop below takes a channel that is not
            // rising as a falling one.
            EXPECT_NE(channel.rising, channel.falling);
            // A rising-edge row rises before it falls; a falling-edge row falls first.
            for (std::size_t k = 0; k < table.rising[ch].size(); ++k) {
                if (channel.rising) {
                    ASSERT_LT(table.rising[ch][k], table.falling[ch][k]) << k;
                } else {
                    ASSERT_LT(table.falling[ch][k], table.rising[ch][k]) << k;
                }
            }
        }
    }
}

TEST(FullCapture, FillsEveryTableAndTakesSecondsOnTheWire) {
    const std::vector<std::string> frames = fullEdgeFrames();
    const ReadTable table = readTable(frames);
    std::int64_t last = 0;
    for (std::size_t ch = 0; ch < 3; ++ch) {
        EXPECT_EQ(table.rising[ch].size(), static_cast<std::size_t>(capture::kEdgeCapacity));
        EXPECT_EQ(table.falling[ch].size(), static_cast<std::size_t>(capture::kEdgeCapacity));
        last = std::max({last, table.rising[ch].back(), table.falling[ch].back()});
    }
    // The product is in microseconds. The sample capture equates 10000 ticks with 2 ms, so a tick
    // is 0.2 us and the last edge must lie beyond 20 million ticks.
    EXPECT_GT(last * capture::kTickUs, 4e6) << "several seconds of signals";
    // 576 lines of 34 characters and CR LF: about 11 s at 1920 characters a second.
    EXPECT_EQ(frames.size(), 3u * capture::kEdgeCapacity);

    // Channel 3 carries bytes: two pulse widths, short gaps in a burst, long ones between.
    std::set<std::int64_t> widths;
    std::set<std::int64_t> gaps;
    // A width runs from a falling edge to the rising edge of the same row, as this channel falls
    // first. A gap runs from one falling edge to the next, so it includes the pulse itself.
    for (std::size_t k = 0; k < table.falling[2].size(); ++k) {
        widths.insert(table.rising[2][k] - table.falling[2][k]);
        if (k > 0) {
            gaps.insert(table.falling[2][k] - table.falling[2][k - 1]);
        }
    }
    EXPECT_EQ(widths.size(), 2u);
    ASSERT_EQ(gaps.size(), 2u);
    // A set is ordered, so begin() is the shortest gap and rbegin() the longest; the assertion
    // before it keeps both from being read on an empty set.
    EXPECT_GT(*gaps.rbegin(), 10 * *gaps.begin());
}

TEST(DemoCapture, SignalsHaveTheirOwnShapes) {
    const ReadTable table = readTable(demoEdgeFrames());
    const auto widths = [&](std::size_t ch) {
        std::set<std::int64_t> seen;
        for (std::size_t k = 0; k < table.rising[ch].size(); ++k) {
            // A row may fall before it rises, which makes the difference negative, so its absolute
            // value is the width.
            seen.insert(std::llabs(table.falling[ch][k] - table.rising[ch][k]));
        }
        return seen;
    };
    EXPECT_EQ(widths(0).size(), 1u) << "a steady square wave";
    EXPECT_GT(widths(1).size(), 5u) << "a PWM whose duty changes";
    // A burst: short gaps inside a burst, long ones between bursts.
    std::set<std::int64_t> gaps;
    for (std::size_t k = 1; k < table.falling[2].size(); ++k) {
        gaps.insert(table.falling[2][k] - table.falling[2][k - 1]);
    }
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_GT(*gaps.rbegin(), 10 * *gaps.begin());
}

TEST(ProbeCaptureFile, DemoRoundTrip) {
    TempDir dir;
    const std::vector<std::string> frames = demoEdgeFrames();
    ASSERT_TRUE(writeCaptureFile(dir.file("demo.cap"), frames));
    const auto read = readCaptureFile(dir.file("demo.cap"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, frames);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(ProbeCaptureFile, KeepsFrameLinesVerbatimAndSkipsTheRest) {
    // A line is kept when its very first character is a brace, and its line ending is dropped, CR
    // included. What stands between the braces is not checked, so the malformed 0x-less "x 0A000"
    // passes through unchanged.
    const std::string text("# a comment\r\n"
                           "{0001 1 00000 00100 1 00000 00150}\r\n"
                           "\n"
                           " {indented is not a frame}\n"
                           "{0002 x 0A000 00200 }\n"
                           "{last line without newline}");
    EXPECT_EQ(parseCaptureText(text),
              (std::vector<std::string>{"{0001 1 00000 00100 1 00000 00150}",
                                        "{0002 x 0A000 00200 }", "{last line without newline}"}));
}

TEST(ProbeCaptureFile, DocumentedSampleReads) {
    const auto frames = readCaptureFile(QUONSTREL_SOURCE_DIR "/tools/probe-sim/sample.cap");
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->size(), 5u);
    const ReadTable table = readTable(*frames);
    EXPECT_EQ(table.rising[0].size(), 3u);
    EXPECT_EQ(table.falling[0].size(), 2u);
    ASSERT_EQ(table.falling[1].size(), 1u);
    // Both values are total ticks, with the overflow count folded in, so a plain subtraction works
    // although the counter wrapped between the edges.
    EXPECT_EQ(table.falling[1][0] - table.rising[1][0], 10000); // 2 ms across the overflow
}

TEST(ProbeCaptureFile, MissingFileAndUnwritablePath) {
    TempDir dir;
    EXPECT_FALSE(readCaptureFile(dir.file("absent.cap")).has_value());
    // The parent folders do not exist, and the writer must report that instead of creating them.
    EXPECT_FALSE(writeCaptureFile(dir.file("no/such/folder.cap"), {"{x}"}));
}

} // namespace
