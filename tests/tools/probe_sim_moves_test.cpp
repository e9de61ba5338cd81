/*
 * Checks the moving of edge times in a capture table, by a fixed shift of one edge or by random
 * jitter, and how the virtual probe applies it to the tables it sends. Tables are text lines, so
 * the helpers below read them back into numbers, and a test compares the halves before and after
 * the move. Further tests cover a fault that is tied to one table among many, and the parsing of
 * the options that set the moves.
 */
#include "capture/channel_data.h"
#include "tools/probe-sim/demo_capture.h"
#include "tools/probe-sim/edge_moves.h"
#include "tools/probe-sim/sim_options.h"
#include "tools/probe-sim/virtual_probe.h"
#include "tools/probe-sim/wire_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace probesim;

// Every half of the table in line order: channel, rising, ticks.
struct Half {
    int channel = 0;
    bool rising = true;
    std::int64_t ticks = 0;

    bool operator==(const Half&) const = default;
};

// The rising half of a line comes before its falling half, and a half that is blank or unreadable
// is left out. Two results can be compared index by index as long as the same halves are readable
// in both. The overflow count and the timer count are joined into one tick number, so a move
// across an overflow is still a plain difference.
std::vector<Half> halves(const std::vector<std::string>& lines) {
    std::vector<Half> found;
    for (const std::string& line : lines) {
        for (const bool rising : {true, false}) {
            if (const auto stamp = readHalf(line, rising)) {
                found.push_back(
                    {stamp->channel, rising, capture::totalTicks(stamp->overflows, stamp->ticks)});
            }
        }
    }
    return found;
}

// The position in halves() of a channel's k-th edge (from 1) in time order.
std::size_t kthEdge(const std::vector<Half>& all, int channel, std::size_t k) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].channel == channel) {
            positions.push_back(i);
        }
    }
    std::stable_sort(positions.begin(), positions.end(),
                     [&](std::size_t a, std::size_t b) { return all[a].ticks < all[b].ticks; });
    return positions.at(k - 1);
}

TEST(EdgeMover, WithoutMovesTheTableIsSentAsItIs) {
    EdgeMover mover({});
    EXPECT_EQ(mover.moved(demoEdgeFrames()), demoEdgeFrames());
}

// The channel's edge counted in time order across both halves, moved alone and exactly.
TEST(EdgeMover, ShiftMovesOneEdgeByExactlyItsAmount) {
    const std::vector<Half> before = halves(demoEdgeFrames());
    const EdgeShift cases[] = {
        {1, 21, 250}, // channel 1's 11th rise, 50 us later
        {3, 1, -3},   // channel 3's first edge, a fall, 0.6 us earlier
        {2, 100, 1},  // channel 2's last edge
    };
    for (const EdgeShift& shift : cases) {
        // The values are the jitter in ticks, the seed and the list of shifts. With a jitter of 0
        // the shift alone moves anything.
        EdgeMover mover({0, 1, {shift}});
        const std::vector<std::string> lines = mover.moved(demoEdgeFrames());
        ASSERT_EQ(lines.size(), demoEdgeFrames().size());
        // The whole table is compared with one entry changed, so an edge moved by mistake in
        // another channel also fails.
        std::vector<Half> expected = before;
        expected[kthEdge(before, shift.channel, static_cast<std::size_t>(shift.edge))].ticks +=
            shift.ticks;
        EXPECT_EQ(halves(lines), expected) << shift.channel << ":" << shift.edge;
        for (const std::string& line : lines) {
            // The reader finds the fields by column, so a moved time has to keep its zero padding
            // and the line its width.
            EXPECT_EQ(line.size(), 34u) << line;
        }
    }
}

TEST(EdgeMover, JitterStaysWithinItsBoundsAndIsNewAtEveryReply) {
    const std::vector<Half> before = halves(demoEdgeFrames());
    constexpr std::int64_t kJitter = 10; // 2 us
    EdgeMover mover({kJitter, 42, {}});
    const std::vector<Half> first = halves(mover.moved(demoEdgeFrames()));
    // The same mover is used again on purpose: its random draws continue from the first call,
    // which is why the two tables differ.
    const std::vector<Half> second = halves(mover.moved(demoEdgeFrames()));
    ASSERT_EQ(first.size(), before.size());
    ASSERT_EQ(second.size(), before.size());
    std::int64_t least = 0;
    std::int64_t most = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::int64_t moved = first[i].ticks - before[i].ticks;
        EXPECT_LE(std::abs(moved), kJitter);
        least = std::min(least, moved);
        most = std::max(most, moved);
        EXPECT_EQ(first[i].channel, before[i].channel);
        EXPECT_EQ(first[i].rising, before[i].rising);
    }
    // Over 364 edges the draws reach both ends of the range.
    EXPECT_EQ(least, -kJitter);
    EXPECT_EQ(most, kJitter);
    EXPECT_NE(first, second);

    // The seed fixes the draws; another seed gives others.
    EdgeMover again({kJitter, 42, {}});
    EXPECT_EQ(halves(again.moved(demoEdgeFrames())), first);
    EdgeMover other({kJitter, 43, {}});
    EXPECT_NE(halves(other.moved(demoEdgeFrames())), first);
}

TEST(EdgeMover, TimesStayWithinWhatTheLineCarriesAndBrokenLinesStayAsTheyAre) {
    const std::vector<std::string> lines{
        "{0001 1 00000 00003 1 99999 65530}",
        "{0002 2 0A0B1 00010 2 00000 00020}",
        "{0003              }",
    };
    // Channel 1's first edge, at tick 3, would land at -97 and stops at 0. Its second is five
    // ticks below the largest time the fields can hold and stops there. On channel 2 the rise is
    // unreadable and is not counted, so edge 1 is the fall, which goes from 20 to 27.
    EdgeMover mover({0, 1, {{1, 1, -100}, {1, 2, 100}, {2, 1, 7}}});
    EXPECT_EQ(mover.moved(lines), (std::vector<std::string>{
                                      "{0001 1 00000 00000 1 99999 65535}",
                                      "{0002 2 0A0B1 00010 2 00000 00027}",
                                      "{0003              }",
                                  }));
}

TEST(EdgeMover, CountsAChannelsEdges) {
    // Both halves count, so a channel with 100 rises and 100 falls has 200 edges.
    EXPECT_EQ(channelEdgeCount(demoEdgeFrames(), 1), 200u);
    EXPECT_EQ(channelEdgeCount(demoEdgeFrames(), 2), 100u);
    EXPECT_EQ(channelEdgeCount(demoEdgeFrames(), 3), 64u);
    EXPECT_EQ(channelEdgeCount({}, 1), 0u);
}

// The probe moves the edges of every "X" it answers, not its stored table.
TEST(VirtualProbe, MovesTheEdgesOfEachTableItSends) {
    ProbeSetup setup;
    setup.table = {"{0001 1 00000 00100 1 00000 00150}"};
    // Moves the second edge of channel 1, the fall at 150, by five ticks to 155.
    setup.moves = {0, 1, {{1, 2, 5}}};
    VirtualProbe probe(setup);
    std::string sent;
    for (const ReplyChunk& chunk : probe.receive('X').chunks) {
        sent += chunk.bytes;
    }
    EXPECT_EQ(sent, "{0001 1 00000 00100 1 00000 00155}\r\n^");
    // If the moved times were stored, the shift would be added again at the next "X".
    EXPECT_EQ(probe.table(), setup.table);
}

// A board that fails one download among many: the fault shapes that table reply alone.
TEST(VirtualProbe, AFaultTableShapesThatTableReplyAlone) {
    ProbeSetup clean;
    clean.table = demoEdgeFrames();
    ProbeSetup faulty = clean;
    faulty.fault = FaultMode::Malformed;
    // Counts table replies, not commands: the second "X" is meant, whatever was sent between the
    // two.
    faulty.faultTable = 2;
    VirtualProbe good(clean);
    VirtualProbe failing(faulty);
    // The tables are at positions 1, 4 and 5. Position 4 has to be spoiled and 5 clean again, and
    // the "C" replies, which this fault would otherwise change, have to stay clean too.
    const std::string commands = "CXWCXXC";
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Both probes get every byte, so their states stay in step and a difference can only come
        // from the fault.
        const std::string expected = good.receive(commands[i]).bytes();
        const std::string sent = failing.receive(commands[i]).bytes();
        if (i == commands.find('X', commands.find('X') + 1)) {
            EXPECT_NE(sent, expected) << "the second table";
        } else {
            EXPECT_EQ(sent, expected) << commands[i] << " at " << i;
        }
    }
    // Without a fault table, every reply the fault touches is shaped.
    faulty.faultTable = 0;
    VirtualProbe always(faulty);
    EXPECT_NE(always.receive('C').bytes(), VirtualProbe(clean).receive('C').bytes());
}

TEST(SimOptions, ParsesTheEdgeMoves) {
    // A tick is a fifth of a microsecond, so -50.2 us becomes -251 ticks and 0.4 us becomes 2. The
    // shifts are kept in the order given.
    const ParsedArguments all = parseSimArguments(
        {"--jitter", "2.5", "--seed=7", "--shift-edge", "1:10:-50.2", "--shift-edge=3:1:0.4"});
    ASSERT_EQ(all.error, "");
    // In ticks of 0.2 us; 2.5 us is 12 ticks, the odd tenth dropped.
    EXPECT_EQ(all.options.moves, (EdgeMoves{12, 7, {{1, 10, -251}, {3, 1, 2}}}));
    EXPECT_EQ(parseSimArguments({}).options.moves, EdgeMoves{});
    EXPECT_EQ(parseSimArguments({"--fault", "hangup", "--fault-table=3"}).options.faultTable, 3);
    // 0 stands for no chosen table, which is why the option itself accepts numbers from 1 and
    // refuses "0" below.
    EXPECT_EQ(parseSimArguments({"--fault", "hangup"}).options.faultTable, 0);

    const std::string shiftForm = "--shift-edge needs CHANNEL:EDGE:US (channel 1 to 3, its edge "
                                  "from 1, microseconds with one decimal at most): ";
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } bad[] = {
        {{"--jitter", "-1"}, "--jitter needs microseconds, 0 or more, one decimal at most: -1"},
        {{"--jitter", "1.25"}, "--jitter needs microseconds, 0 or more, one decimal at most: 1.25"},
        {{"--seed", "x"}, "--seed needs a whole number: x"},
        {{"--fault-table", "0"}, "--fault-table needs a number from 1: 0"},
        {{"--seed", "-1"}, "--seed needs a whole number: -1"},
        {{"--shift-edge", "4:1:10"}, shiftForm + "4:1:10"},
        {{"--shift-edge", "1:0:10"}, shiftForm + "1:0:10"},
        {{"--shift-edge", "1:2"}, shiftForm + "1:2"},
        {{"--shift-edge", "1:2:x"}, shiftForm + "1:2:x"},
        {{"--shift-edge", "1:2:3:4"}, shiftForm + "1:2:3:4"},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(parseSimArguments(c.arguments).error, c.error) << c.arguments.back();
    }
}

} // namespace
