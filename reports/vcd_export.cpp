/*
 * Writes a capture as the text of a Value Change Dump: header, marks as comments, wire
 * declarations, initial levels, then the changes in time order. Each active channel becomes a Wire
 * holding its list of changes and a cursor into it. The declaration loop moves the cursors past
 * tick 0, and the final loop merges the lists from there, so the two must run in this order. The
 * merge relies on each list being in time order.
 */
#include "reports/vcd_export.h"

#include "capture/level_timeline.h"
#include "capture/mark_line.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace reports {

namespace {

// Each tick is 0.2 us, two units of the 100 ns timescale.
constexpr std::int64_t kUnitsPerTick = 2;

// next is the first change not yet written and high the level once all changes before it are
// applied; the two must move together.
struct Wire {
    char id = '!';
    std::vector<capture::LevelChange> changes;
    std::size_t next = 0;
    bool high = false;
};

std::string value(const Wire& wire) {
    return std::string(1, wire.high ? '1' : '0') + wire.id + '\n';
}

// The "$" is replaced after quoting, so quoting does not see the added backslash: "a$end" comes
// out with "a\x24end" inside.
std::string commentText(std::string_view text) {
    std::string quoted = capture::quotedMarkText(text);
    std::string out;
    for (const char c : quoted) {
        out += c == '$' ? std::string("\\x24") : std::string(1, c);
    }
    return out;
}

} // namespace

std::string captureVcd(const capture::Channels& channels) {
    return captureVcd(channels, {});
}

std::string captureVcd(const capture::Channels& channels, const capture::CaptureMarks& marks) {
    std::string text = "$version Quonstrel $end\n"
                       "$timescale 100 ns $end\n";
    for (const capture::CaptureMark& mark : marks) {
        // A mark at tick 50 is written as #100, the same scale as the timestamps below, so a
        // reader can find it in the dump.
        text += "$comment Marca " + commentText(mark.name) + " en " +
                capture::markTimeUs(mark.ticks) + " us (#" +
                std::to_string(mark.ticks * kUnitsPerTick) + "): " + commentText(mark.note) +
                " $end\n";
    }
    text += "$scope module Sonda $end\n";
    std::vector<Wire> wires;
    for (int c = 0; c < capture::kChannelCount; ++c) {
        if (!channels[c].active) {
            continue;
        }
        capture::LevelTimeline timeline = capture::channelTimeline(channels[c]);
        // The id comes from the channel's number, not its place in wires: with channels 1 and 3
        // active the ids are "!" and "#".
        Wire wire{static_cast<char>('!' + c), std::move(timeline.changes), 0, timeline.initialHigh};
        // The last change folded wins: a rise at tick -3 and a fall at tick 0 leave the wire low
        // with next at 2.
        while (wire.next < wire.changes.size() && wire.changes[wire.next].ticks <= 0) {
            wire.high = wire.changes[wire.next++].high;
        }
        text +=
            "$var wire 1 " + std::string(1, wire.id) + " Canal" + std::to_string(c + 1) + " $end\n";
        wires.push_back(std::move(wire));
    }
    text += "$upscope $end\n$enddefinitions $end\n#0\n$dumpvars\n";
    for (const Wire& wire : wires) {
        text += value(wire);
    }
    text += "$end\n";

    std::int64_t last = 0;
    for (;;) {
        // The largest value means that no wire has a change left, which ends the loop.
        std::int64_t now = std::numeric_limits<std::int64_t>::max();
        for (const Wire& wire : wires) {
            if (wire.next < wire.changes.size()) {
                now = std::min(now, wire.changes[wire.next].ticks);
            }
        }
        if (now == std::numeric_limits<std::int64_t>::max()) {
            break;
        }
        text += '#' + std::to_string(now * kUnitsPerTick) + '\n';
        for (Wire& wire : wires) {
            // A wire gives up one change per pass, so its times must rise strictly for the
            // timestamps to do so. Wires changing at the same tick share one timestamp.
            if (wire.next < wire.changes.size() && wire.changes[wire.next].ticks == now) {
                wire.high = wire.changes[wire.next++].high;
                text += value(wire);
            }
        }
        last = now;
    }
    // The closing time gives the last level some width: a last change at tick 10 ends the dump at
    // #22, and with no change after tick 0 it ends at #2.
    text += '#' + std::to_string((last + 1) * kUnitsPerTick) + '\n';
    return text;
}

} // namespace reports
