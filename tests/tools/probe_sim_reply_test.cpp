/*
 * Checks the text the probe puts on the wire and how it answers single command bytes. The format
 * tests build edge and option lines and look at their columns, since the reader finds fields by
 * position. The probe tests feed bytes one at a time through send(), which joins the answers, and
 * then look at the stored table and options. State carries over between bytes: a digit waits for
 * its value, and a reset empties the table for later commands.
 */
#include "tools/probe-sim/demo_capture.h"
#include "tools/probe-sim/virtual_probe.h"
#include "tools/probe-sim/wire_format.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace probesim;

// 1-based columns, as the front end reads them.
std::string columns(const std::string& line, int first, int last) {
    return line.substr(static_cast<std::size_t>(first - 1),
                       static_cast<std::size_t>(last - first + 1));
}

// Joins the bytes of all the answers. Pauses, chunk borders and the hang-up flag are lost, so a
// test of those has to call receive() itself.
std::string send(VirtualProbe& probe, const std::string& bytes) {
    std::string answer;
    for (const char byte : bytes) {
        answer += probe.receive(byte).bytes();
    }
    return answer;
}

ProbeSetup setupWith(std::vector<std::string> table) {
    ProbeSetup setup;
    setup.options = {193, 1, 161};
    setup.table = std::move(table);
    return setup;
}

TEST(ProbeWireFormat, EdgeFrameFieldsSitInTheirColumns) {
    const std::string line = edgeFrame(1, EdgeStamp{1, 12, 34567}, EdgeStamp{2, 3, 10});
    EXPECT_EQ(line, "{0001 1 00012 34567 2 00003 00010}");
    EXPECT_EQ(columns(line, 7, 7), "1");
    EXPECT_EQ(columns(line, 9, 13), "00012");
    EXPECT_EQ(columns(line, 15, 19), "34567");
    EXPECT_EQ(columns(line, 21, 21), "2");
    EXPECT_EQ(columns(line, 23, 27), "00003");
    EXPECT_EQ(columns(line, 29, 33), "00010");
    EXPECT_EQ(line.back(), '}');
}

TEST(ProbeWireFormat, HalfWithoutDataIsBlank) {
    const std::string risingOnly = edgeFrame(12, EdgeStamp{3, 99999, 65535}, std::nullopt);
    // Fourteen blanks stand in for a missing half, which keeps the closing brace in column 34. The
    // values are the widest the fields take: five nines and a full 16-bit timer count.
    EXPECT_EQ(risingOnly, "{0012 3 99999 65535              }");
    const std::string fallingOnly = edgeFrame(13, std::nullopt, EdgeStamp{2, 0, 5});
    EXPECT_EQ(fallingOnly, "{0013               2 00000 00005}");
    EXPECT_EQ(risingOnly.size(), fallingOnly.size());
}

TEST(ProbeWireFormat, LinesPairTheKthRisingWithTheKthFalling) {
    const std::vector<std::string> lines =
        edgeFrames({{1, 0, 100}, {2, 0, 200}, {1, 1, 300}}, {{1, 0, 150}});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "{0001 1 00000 00100 1 00000 00150}");
    EXPECT_EQ(lines[1], "{0002 2 00000 00200              }");
    EXPECT_EQ(lines[2], "{0003 1 00001 00300              }");
    EXPECT_TRUE(edgeFrames({}, {}).empty());
}

TEST(ProbeWireFormat, StampSplitsTicksIntoOverflowsAndTimerCount) {
    // The timer wraps every 65536 ticks: 196615 is three wraps and 7 left over. One tick below the
    // first wrap still has an overflow count of 0.
    EXPECT_EQ(stampAt(2, 65536 * 3 + 7), (EdgeStamp{2, 3, 7}));
    EXPECT_EQ(stampAt(1, 65535), (EdgeStamp{1, 0, 65535}));
}

TEST(ProbeWireFormat, ConfigFrameIsBlankPaddedInColumns3To13) {
    const std::string line = configFrame({209, 9, 0});
    EXPECT_EQ(line, "{ 209   9   0}");
    EXPECT_EQ(columns(line, 3, 5), "209");
    EXPECT_EQ(columns(line, 7, 9), "  9");
    EXPECT_EQ(columns(line, 11, 13), "  0");
}

TEST(VirtualProbe, AnswersVersionWithFrameAndEndMark) {
    VirtualProbe probe(ProbeSetup{});
    EXPECT_EQ(send(probe, "W"), "{QSIM-1.0}^");
    ProbeSetup custom;
    custom.version = "PIC 2.7";
    VirtualProbe other(custom);
    EXPECT_EQ(send(other, "W"), "{PIC 2.7}^");
}

TEST(VirtualProbe, UploadPairChangesTheOptionsLine) {
    VirtualProbe probe(setupWith({}));
    EXPECT_EQ(send(probe, "C"), "{ 193   1 161}^");
    EXPECT_EQ(send(probe, "1"), "^");
    EXPECT_EQ(send(probe, std::string(1, '\x01')), "^");
    // 0xF9 is 249, above the range of a signed char, so it must be printed as an unsigned value.
    // The two end marks answer the digit and the value.
    EXPECT_EQ(send(probe, std::string("3") + '\xf9'), "^^");
    EXPECT_EQ(send(probe, "C"), "{   1   1 249}^");
    // The byte after a digit is options whatever it is, even a command letter.
    EXPECT_EQ(send(probe, "2W"), "^^");
    EXPECT_EQ(probe.options()[1], 'W');
    EXPECT_EQ(send(probe, "C"), "{   1  87 249}^");
}

TEST(VirtualProbe, TableLinesEachEndWithCrLfThenTheEndMark) {
    VirtualProbe probe(setupWith({"{0001 1 00000 00100 1 00000 00150}", "{0002 2 00000 00200 }"}));
    EXPECT_EQ(send(probe, "X"), "{0001 1 00000 00100 1 00000 00150}\r\n{0002 2 00000 00200 }\r\n^");
    // Sending the table does not use it up, so a second "X" gives the same answer. The shorter
    // second line also shows that stored lines are sent without being reformatted.
    EXPECT_EQ(send(probe, "X"), "{0001 1 00000 00100 1 00000 00150}\r\n{0002 2 00000 00200 }\r\n^");
}

TEST(VirtualProbe, ResetEmptiesTheTableButKeepsTheOptions) {
    VirtualProbe probe(setupWith(demoEdgeFrames()));
    EXPECT_EQ(send(probe, "R"), "^");
    EXPECT_TRUE(probe.table().empty());
    EXPECT_EQ(send(probe, "X"), "^");
    EXPECT_EQ(send(probe, "C"), "{ 193   1 161}^");
}

TEST(VirtualProbe, IgnoresUnknownBytes) {
    VirtualProbe probe(setupWith({"{0001 1 00000 00100              }"}));
    // The digits 1 to 3 are missing on purpose: the probe would take the byte after one of them as
    // an option value. The "W" at the end shows that no byte here left it waiting.
    for (const char byte : std::string("\r\nZw0 4c^{}\xff")) {
        const Reply reply = probe.receive(byte);
        EXPECT_TRUE(reply.chunks.empty()) << static_cast<int>(byte);
        EXPECT_FALSE(reply.hangUp);
    }
    EXPECT_EQ(probe.table().size(), 1u);
    EXPECT_EQ(send(probe, "W"), "{QSIM-1.0}^");
}

TEST(VirtualProbe, SilentProbeStillActsOnCommands) {
    ProbeSetup setup = setupWith(demoEdgeFrames());
    setup.fault = FaultMode::Silent;
    VirtualProbe probe(setup);
    // The reset and the upload of 0x11 into the second option take effect although nothing is
    // answered. The fault touches the reply, not the state.
    EXPECT_EQ(send(probe, "WR2\x11X"), "");
    EXPECT_TRUE(probe.table().empty());
    EXPECT_EQ(probe.options()[1], 0x11);
}

} // namespace
