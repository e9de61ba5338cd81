#include "probe/serial_trace.h"

#include <gtest/gtest.h>

using namespace probe;

namespace {

std::string format(const SerialTrace& trace) {
    return formatTrace(trace.entries());
}

} // namespace

TEST(FormatTrace, HeadingsCodesAndLineBreaks) {
    struct Case {
        const char* name;
        std::vector<std::pair<TraceDirection, std::string>> traffic;
        std::string text;
    };
    const auto tx = TraceDirection::Transmit;
    const auto rx = TraceDirection::Receive;
    const Case cases[] = {
        {"nothing", {}, ""},
        {"one exchange",
         {{tx, "W"}, {rx, "{V1}\r\n"}, {rx, "^"}},
         "Transmit: W\r\nReceive: {V1}[13][10]^\r\n"},
        {"codes outside 32..126",
         {{tx, std::string("1\x01\x7f\xf9\0", 5)}},
         "Transmit: 1[1][127][249][0]\r\n"},
        {"a full line of 78 columns",
         {{tx, std::string(68, 'a')}},
         "Transmit: " + std::string(68, 'a') + "\r\n"},
        {"character past column 78 starts a new line",
         {{rx, std::string(80, 'b')}},
         "Receive: " + std::string(69, 'b') + "\r\n" + std::string(11, 'b') + "\r\n"},
        {"bracketed code kept whole",
         {{rx, std::string(66, 'c') + "\r"}},
         "Receive: " + std::string(66, 'c') + "\r\n[13]\r\n"},
        {"direction changes back and forth",
         {{tx, "1"}, {rx, "^"}, {tx, "\xc1"}, {rx, "^"}},
         "Transmit: 1\r\nReceive: ^\r\nTransmit: [193]\r\nReceive: ^\r\n"},
    };
    for (const Case& c : cases) {
        SerialTrace trace;
        for (const auto& [direction, bytes] : c.traffic) {
            trace.record(direction, bytes);
        }
        EXPECT_EQ(format(trace), c.text) << c.name;
    }
}

TEST(SerialTrace, KeepsTheLatest10000Characters) {
    SerialTrace trace;
    trace.record(TraceDirection::Transmit, "ABCDE");
    trace.record(TraceDirection::Receive, std::string(SerialTrace::kCapacity - 2, 'r'));
    trace.record(TraceDirection::Transmit, "Z");
    ASSERT_EQ(trace.size(), SerialTrace::kCapacity);
    const std::vector<TraceEntry> entries = trace.entries();
    // 10004 recorded: the four oldest are gone.
    EXPECT_EQ(entries.front(), (TraceEntry{TraceDirection::Transmit, 'E'}));
    EXPECT_EQ(entries[1], (TraceEntry{TraceDirection::Receive, 'r'}));
    EXPECT_EQ(entries.back(), (TraceEntry{TraceDirection::Transmit, 'Z'}));
    trace.clear();
    EXPECT_EQ(trace.size(), 0u);
}
