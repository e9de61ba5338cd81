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

TEST(SerialTrace, AnOverrunReplyKeepsItsStartAndCountsTheRest) {
    const auto tx = TraceDirection::Transmit;
    const auto rx = TraceDirection::Receive;
    const std::size_t kept = SerialTrace::kOverrunStartKept;
    struct Case {
        const char* name;
        // Before the overrun: an earlier exchange, then the command and this much reply.
        std::size_t replyLength;
        // What the earlier exchange leaves in the trace.
        std::string before;
    };
    const Case cases[] = {
        // A reply that outgrows the ring: the earlier exchange is long gone from it.
        {"reply longer than the ring", 3 * SerialTrace::kCapacity, ""},
        // A reply the ring still holds whole: what came before it stays too.
        {"reply within the ring", kept + 500, "Transmit: W\r\nReceive: {V1}^\r\n"},
    };
    for (const Case& c : cases) {
        SerialTrace trace;
        trace.record(tx, "W");
        trace.record(rx, "{V1}^");
        trace.record(tx, "X");
        const std::string reply(c.replyLength, 'x');
        // In pieces, as the port delivers it.
        for (std::size_t at = 0; at < reply.size(); at += 1000) {
            trace.record(rx, reply.substr(at, 1000));
        }
        trace.replyOverran();
        // The flood goes on after the reply was given up, then the next command is sent.
        trace.record(rx, std::string(12345, 'y'));
        trace.replyOverran(); // a second call changes nothing
        const std::size_t leftOut = c.replyLength + 1 - kept + 12345;
        EXPECT_EQ(trace.leftOut(), leftOut) << c.name;
        const std::string start = "Transmit: X\r\nReceive: ";
        std::string received(kept - 1, 'x');
        // 69 characters fill the "Receive: " line, then lines of 78.
        std::string lines = received.substr(0, 69);
        for (std::size_t at = 69; at < received.size(); at += 78) {
            lines += "\r\n" + received.substr(at, 78);
        }
        const std::string note =
            "[... " + std::to_string(leftOut) + " caracteres recibidos sin guardar]\r\n";
        EXPECT_EQ(format(trace), c.before + start + lines + "\r\n" + note) << c.name;

        trace.record(tx, "W");
        trace.record(rx, "{V1}^");
        EXPECT_EQ(trace.leftOut(), 0u) << c.name;
        EXPECT_EQ(format(trace),
                  c.before + start + lines + "\r\n" + note + "Transmit: W\r\nReceive: {V1}^\r\n")
            << c.name;
        // Later exchanges are recorded as usual.
        EXPECT_EQ(trace.entries().back(), (TraceEntry{rx, '^'})) << c.name;
    }
}

TEST(SerialTrace, ClearForgetsAnOverrun) {
    SerialTrace trace;
    trace.record(TraceDirection::Transmit, "C");
    trace.record(TraceDirection::Receive, std::string(SerialTrace::kCapacity, 'x'));
    trace.replyOverran();
    trace.clear();
    trace.record(TraceDirection::Receive, "late");
    EXPECT_EQ(format(trace), "Receive: late\r\n");
}
