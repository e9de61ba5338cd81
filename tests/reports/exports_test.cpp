/*
 * Checks, character for character, the CSV and VCD text made from captured edges. Each test builds
 * a set of channels in memory, passes it to one exporter and compares the whole string that comes
 * back. An edge time is an overflow count and a tick count, joined as 65536 * overflows + ticks,
 * with five ticks to the microsecond. The CSV rounds to whole microseconds, while the VCD counts
 * units of 100 ns, two per tick.
 */
#include "reports/csv_export.h"
#include "reports/vcd_export.h"

#include "tests/capture/capture_builder.h"

#include <gtest/gtest.h>

namespace {

using capture_test::channel;
using capture_test::row;

const std::string kVcdHead = "$version Quonstrel $end\n"
                             "$timescale 100 ns $end\n"
                             "$scope module Sonda $end\n";
const std::string kVcdDefinitionsEnd = "$upscope $end\n$enddefinitions $end\n";

TEST(CaptureCsv, OneLinePerPresentRowOfEachActiveChannel) {
    // A row without edges gives no line but keeps its number, so Fila goes from 0 to 2. Row 2
    // rises at 3 * 65536 + 100 = 196708 ticks, 39341.6 us, written 39342. The pulse is the
    // distance between the edges in either order: 5678 and 1234 ticks are 888.8 us apart, written
    // 889. A negative overflow count can still give a positive time: -65536 + 70000 = 4464 ticks,
    // 893 us.
    const capture::Channels channels{
        channel(true, false, {row(1000, 6000), {}, {3, 100, 3, 600}, {0, 5678, 0, 1234}}),
        channel(true, false, {row(1000, 6000)}, false),
        channel(false, true, {{-1, 70000, 0, 1}, {-2, 1, 0, 0}})};
    EXPECT_EQ(reports::captureCsv(channels),
              "Canal,Fila,RaiseRtcc,RaiseTime,FallRtcc,FallTime,RaiseUs,FallUs,PulsoUs\n"
              "1,0,0,5000,0,30000,1000,6000,5000\n"
              "1,2,3,100,3,600,39342,39442,100\n"
              "1,3,0,5678,0,1234,1136,247,889\n"
              "3,0,-1,70000,0,1,893,0,893\n");
}

TEST(CaptureVcd, MergesTheActiveChannelsEdgesInTimeOrder) {
    // Channel 2 is inactive and gets no variable, yet channel 3 keeps its own identifier, #.
    // Channel 3 falls at 2000 us before it rises at 3000 us, so it starts at 1. Both lines fall at
    // 6000 us and share the stamp #60000. The closing stamp is one tick past the last edge: 160000
    // + 2.
    const capture::Channels channels{channel(true, false, {row(1000, 6000), row(11000, 16000)}),
                                     channel(true, false, {row(500, 700)}, false),
                                     channel(false, true, {row(3000, 2000), row(6600, 6000)})};
    EXPECT_EQ(reports::captureVcd(channels), kVcdHead +
                                                 "$var wire 1 ! Canal1 $end\n"
                                                 "$var wire 1 # Canal3 $end\n" +
                                                 kVcdDefinitionsEnd +
                                                 "#0\n$dumpvars\n0!\n1#\n$end\n"
                                                 "#10000\n1!\n"
                                                 "#20000\n0#\n"
                                                 "#30000\n1#\n"
                                                 "#60000\n0!\n0#\n"
                                                 "#66000\n1#\n"
                                                 "#110000\n1!\n"
                                                 "#160000\n0!\n"
                                                 "#160002\n");
}

TEST(CaptureVcd, EdgesAtOrBeforeZeroSetTheInitialValues) {
    const capture::Channels channels{// Rises at -12.8 ms, falls at 14 ms.
                                     channel(true, false, {{-1, 1536, 0, 70000}}),
                                     // Falls at 0, rises at 0.5 ms.
                                     channel(false, true, {row(500, 0)}),
                                     // Nothing captured.
                                     channel(true, false, {})};
    // The rise at -65536 + 1536 = -64000 ticks gets no stamp; it only makes channel 1 start at 1.
    EXPECT_EQ(reports::captureVcd(channels), kVcdHead +
                                                 "$var wire 1 ! Canal1 $end\n"
                                                 "$var wire 1 \" Canal2 $end\n"
                                                 "$var wire 1 # Canal3 $end\n" +
                                                 kVcdDefinitionsEnd +
                                                 "#0\n$dumpvars\n1!\n0\"\n0#\n$end\n"
                                                 "#5000\n1\"\n"
                                                 "#140000\n0!\n"
                                                 "#140002\n");
}

TEST(CaptureVcd, TimesStayExactBeyond32Bits) {
    // 99999 overflows and 65535 ticks: 6553600000 ticks past 32 bits, each 2 units.
    const capture::Channels channels{channel(true, false, {{99999, 65535, 100000, 0}}),
                                     channel(false, false, {}, false),
                                     channel(false, false, {}, false)};
    // The 64-bit operand keeps the product from overflowing an int. The edges, 6553599999 and
    // 6553600000 ticks, are one apart, so losing a single tick shows.
    const std::int64_t rising = std::int64_t{65536} * 99999 + 65535;
    const std::int64_t falling = std::int64_t{65536} * 100000;
    EXPECT_EQ(reports::captureVcd(channels),
              kVcdHead + "$var wire 1 ! Canal1 $end\n" + kVcdDefinitionsEnd +
                  "#0\n$dumpvars\n0!\n$end\n#" + std::to_string(2 * rising) + "\n1!\n#" +
                  std::to_string(2 * falling) + "\n0!\n#" + std::to_string(2 * falling + 2) + "\n");
}

TEST(CaptureVcd, NoActiveChannelStillMakesAValidDump) {
    const capture::Channels channels{};
    EXPECT_EQ(reports::captureVcd(channels),
              kVcdHead + kVcdDefinitionsEnd + "#0\n$dumpvars\n$end\n#2\n");
}

TEST(CaptureVcd, MarksAreCommentsInTheHeaderThatNoTextCanEnd) {
    const capture::Channels channels{channel(true, false, {row(1000, 6000)}),
                                     channel(true, false, {}, false),
                                     channel(true, false, {}, false)};
    const std::string withMarks = reports::captureVcd(
        channels, {{6173, "ISR tardía", "tras el SOF\npaga $end"}, {-1, "antes", ""}});
    // 6173 ticks are 1234.6 us or 12346 units. The note's line break and dollar sign are escaped,
    // because a bare $end would close the comment early. Marks keep the order given, not time
    // order.
    const std::string expectedComments =
        "$comment Marca \"ISR tardía\" en 1234.6 us (#12346): \"tras el SOF\\npaga \\x24end\" "
        "$end\n"
        "$comment Marca \"antes\" en -0.2 us (#-2): \"\" $end\n";
    const std::string plain = reports::captureVcd(channels);
    const std::size_t afterTimescale = plain.find("$scope");
    EXPECT_EQ(withMarks,
              plain.substr(0, afterTimescale) + expectedComments + plain.substr(afterTimescale));
    EXPECT_EQ(reports::captureVcd(channels, {}), plain);
}

} // namespace
