/*
 * Tests the text format of capture files in both directions: captures are written with
 * captureFileText, read with parseCaptureFile and compared field by field. Damaged inputs are made
 * by splitting a good text into lines, changing, removing or cutting some, and joining them again.
 * The line helpers give the number at which each options line, row and the end line stand, which
 * serves both to edit the text and to state where the error must be reported. A refused text has
 * to give no channels, the right line and a telling reason.
 */
#include "capture/capture_file.h"

#include "capture_builder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using capture::Channels;
using capture::EdgePair;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Line numbers of the format: the header, then per channel its options line and 192 rows.
int channelLine(int channel) {
    return 2 + channel * (1 + capture::kEdgeCapacity);
}
int rowLine(int channel, int row) {
    // Both arguments count from 0: row 7 of channel 1 is at 195 + 1 + 7 = 203.
    return channelLine(channel) + 1 + row;
}
// The channel one past the last would start here, and the end line stands in its place: 2 + 3 *
// 193 = 581.
const int kEndLine = channelLine(capture::kChannelCount);

// Covers what the demo-like capture lacks: the limits of 32 bits, negative counts, a channel that
// is off with its trigger on, an all-zero row before a used one, and a used last row after a long
// stretch of zeros.
Channels extremes() {
    Channels channels;
    channels[0] =
        capture_test::channel(true, true, {{kMin, kMax, -1, 0}, {kMax, kMax, kMax, kMax}});
    channels[1] = capture_test::channel(false, false, {}, false, true);
    channels[1].trigger = true;
    // channel() packed the options before the trigger was set, so they are packed again; otherwise
    // optionsByte would disagree with the flags and with what expectSame finds after reading.
    capture::packOptions(channels[1]);
    channels[2] = capture_test::channel(false, true, {{0, 0, 0, 0}, {-5, 2, 3, -99999}});
    channels[2].edges[191] = {kMin, kMin, kMin, kMin};
    return channels;
}

// Compares optionsByte as well as the separate flags, so a reader that sets the flags without
// packing them fails. The label and the channel index, from 0, are printed with a mismatch.
void expectSame(const Channels& actual, const Channels& expected, const char* what) {
    for (int c = 0; c < capture::kChannelCount; ++c) {
        EXPECT_EQ(actual[c].active, expected[c].active) << what << c;
        EXPECT_EQ(actual[c].rising, expected[c].rising) << what << c;
        EXPECT_EQ(actual[c].falling, expected[c].falling) << what << c;
        EXPECT_EQ(actual[c].trigger, expected[c].trigger) << what << c;
        EXPECT_EQ(actual[c].inverted, expected[c].inverted) << what << c;
        EXPECT_EQ(actual[c].optionsByte, expected[c].optionsByte) << what << c;
        EXPECT_EQ(actual[c].edges, expected[c].edges) << what << c;
    }
}

// Splits at each newline and drops it. A final newline adds no empty entry: "a\nb\n" gives two
// lines, so the entry at index n - 1 is line n of the file.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t stop = text.find('\n', start);
        out.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return out;
}

// Undoes lines(): a newline follows each line, the last one included.
std::string joined(const std::vector<std::string>& fileLines) {
    std::string text;
    for (const std::string& line : fileLines) {
        text += line + '\n';
    }
    return text;
}

TEST(CaptureFile, RoundTripKeepsFlagsAndEveryCountSignAndAll) {
    const struct {
        const char* name;
        Channels channels;
    } cases[] = {{"demo-like ", capture_test::demoLike()}, {"extremes ", extremes()}};
    for (const auto& c : cases) {
        const std::string text = capture::captureFileText(c.channels);
        const capture::CaptureFileContents read = capture::parseCaptureFile(text);
        // Stops the test here when reading failed, because the next lines dereference the optional
        // channels.
        ASSERT_TRUE(read.channels) << c.name << read.error.line << ": " << read.error.reason;
        expectSame(*read.channels, c.channels, c.name);
        // Writing what was read must give the same text byte for byte, which also catches
        // differences in layout that the field comparison cannot see.
        EXPECT_EQ(capture::captureFileText(*read.channels), text) << c.name;
    }
}

TEST(CaptureFile, WritesTheDocumentedLayout) {
    const std::vector<std::string> text = lines(capture::captureFileText(extremes()));
    // The end line is the last one, so its number is also the count of lines; this must hold
    // before the lookups below index into the vector.
    ASSERT_EQ(static_cast<int>(text.size()), kEndLine);
    EXPECT_EQ(text[0], "quonstrel-capture 1");
    EXPECT_EQ(text[channelLine(0) - 1],
              "channel 1 Active=On Raise=On Fall=On Trigger=Off Invert=Off");
    EXPECT_EQ(text[rowLine(0, 0) - 1], "0 -2147483648 2147483647 -1 0");
    EXPECT_EQ(text[rowLine(0, 1) - 1], "1 2147483647 2147483647 2147483647 2147483647");
    // Rows that were not given are still written, as zeros, so each channel takes the same number
    // of lines whatever it holds.
    EXPECT_EQ(text[rowLine(0, 191) - 1], "191 0 0 0 0");
    EXPECT_EQ(text[channelLine(1) - 1],
              "channel 2 Active=Off Raise=Off Fall=Off Trigger=On Invert=On");
    EXPECT_EQ(text[rowLine(2, 1) - 1], "1 -5 2 3 -99999");
    EXPECT_EQ(text[kEndLine - 1], "end");
}

TEST(CaptureFile, WindowsLineEndsAndBlankPaddingReadTheSame) {
    std::string text;
    for (const std::string& line : lines(capture::captureFileText(extremes()))) {
        text += "  " + line + " \t\r\n";
    }
    // Blank lines after the end are accepted, unlike a blank line in place of a row, which is an
    // error in the table of damaged files.
    const capture::CaptureFileContents read = capture::parseCaptureFile(text + "\r\n\n");
    ASSERT_TRUE(read.channels) << read.error.line << ": " << read.error.reason;
    expectSame(*read.channels, extremes(), "padded ");
}

TEST(CaptureFile, DamagedTruncatedOrNewerFilesNameTheLineAndGiveNothing) {
    const std::vector<std::string> good = lines(capture::captureFileText(capture_test::demoLike()));
    const auto replaced = [&](int line, const std::string& with) {
        std::vector<std::string> copy = good;
        copy[line - 1] = with;
        return joined(copy);
    };
    // The following lines move up by one, so the error is expected at the number of the line taken
    // out, where its successor now stands.
    const auto removed = [&](int line) {
        std::vector<std::string> copy = good;
        copy.erase(copy.begin() + (line - 1));
        return joined(copy);
    };
    const std::string whole = joined(good);
    // Keeps this many lines, so the first one missing is count + 1; a cut at rowLine(1, 100) - 1
    // must be reported at rowLine(1, 100).
    const auto firstLines = [&](int count) {
        return joined(std::vector<std::string>(good.begin(), good.begin() + count));
    };
    // Cut two digits off the last row's last count: the row still reads as a row.
    const std::string extremeText = capture::captureFileText(extremes());
    // The last count is -2147483648 and becomes -21474836, still a valid 32-bit number. Only the
    // absent end line can show that the file was cut.
    const std::string cutInLastRow = extremeText.substr(0, extremeText.rfind("\nend") - 2);
    // Lines are those where reading must stop. In the last case the end is at kEndLine, the added
    // newline makes an empty line after it, and the stray text is at kEndLine + 2. Version 3 has
    // its own message as newer than 2, while 9999999999, which does not fit in 32 bits, gets the
    // general one about versions.
    const struct {
        const char* name;
        std::string text;
        int line;
        const char* reason; // a part of it
    } cases[] = {
        {"empty file", "", 1, "termina antes de su cabecera"},
        {"not a capture file", "{0001 1 00000 05000 1 00000 10000}\n", 1,
         "no es un fichero de captura"},
        {"a newer version", replaced(1, "quonstrel-capture 3"), 1,
         "versión 3 del formato, más nueva que la 2"},
        {"a far newer version", replaced(1, "quonstrel-capture 9999999999"), 1,
         "con una versión desde 1"},
        {"version 0", replaced(1, "quonstrel-capture 0"), 1, "con una versión desde 1"},
        {"no version", replaced(1, "quonstrel-capture"), 1, "con una versión desde 1"},
        {"channels out of order", replaced(channelLine(1), good[channelLine(2) - 1]),
         channelLine(1), "se esperaba «channel 2"},
        {"a flag neither On nor Off",
         replaced(channelLine(0), "channel 1 Active=Si Raise=On "
                                  "Fall=Off Trigger=On Invert=Off"),
         channelLine(0), "se esperaba Active=On o Active=Off y no «Active=Si»"},
        {"a letter in a count", replaced(rowLine(1, 7), "7 0 5O00 0 30000"), rowLine(1, 7),
         "«5O00» no es un entero de 32 bits"},
        // A binary or run-together word is shown short and printable.
        {"a long word of odd bytes",
         replaced(rowLine(1, 2), "2 0 " + std::string(5000, '7') + "\x1b[2J\x01" + " 0 0"),
         rowLine(1, 2), "«7777777777777777777777777777777777777777…» no es"},
        {"control bytes in a flag",
         replaced(channelLine(2), "channel 3 Active=\x1b[31m Raise=On Fall=Off Trigger=Off "
                                  "Invert=Off"),
         channelLine(2), "y no «Active=?[31m»"},
        {"a count over 32 bits", replaced(rowLine(2, 0), "0 0 2147483648 0 0"), rowLine(2, 0),
         "«2147483648» no es un entero de 32 bits"},
        {"a count below 32 bits", replaced(rowLine(2, 0), "0 0 -2147483649 0 0"), rowLine(2, 0),
         "no es un entero de 32 bits"},
        {"a missing count", replaced(rowLine(0, 3), "3 0 5000 0"), rowLine(0, 3),
         "se esperaba la fila 3 del canal 1"},
        {"a missing row", removed(rowLine(1, 40)), rowLine(1, 40),
         "se esperaba la fila 40 del canal 2"},
        {"a blank line", replaced(rowLine(0, 0), ""), rowLine(0, 0),
         "se esperaba la fila 0 del canal 1"},
        {"cut after a row", firstLines(rowLine(1, 100) - 1), rowLine(1, 100),
         "termina antes de la fila 100 del canal 2"},
        {"cut inside the last row", cutInLastRow, kEndLine, "termina antes de «end»"},
        {"no end line", removed(kEndLine), kEndLine, "termina antes de «end»"},
        {"another line in place of the end", replaced(kEndLine, "191 0 0 0 0"), kEndLine,
         "se esperaba «end» tras la fila 191 del canal 3"},
        {"text after the end", whole + "\n0 0 0 0 0\n", kEndLine + 2, "hay texto tras «end»"},
    };
    for (const auto& c : cases) {
        const capture::CaptureFileContents read = capture::parseCaptureFile(c.text);
        // One damaged line withholds the whole capture, even when the channels before it read
        // well.
        EXPECT_FALSE(read.channels) << c.name;
        EXPECT_EQ(read.error.line, c.line) << c.name;
        EXPECT_NE(read.error.reason.find(c.reason), std::string::npos)
            << c.name << ": " << read.error.reason;
    }
}

TEST(CaptureFile, ErrorTextNamesTheFileAndTheLine) {
    EXPECT_EQ(
        capture::captureFileErrorText("/tmp/a.qcap", {7, "se esperaba la fila 5 del canal 1"}),
        "/tmp/a.qcap, línea 7: se esperaba la fila 5 del canal 1");
}

} // namespace
