/*
 * Changes edge times inside table lines. The readable halves are parsed into a list that remembers
 * each one's line and side, the moves are applied to that list, and every entry is then written
 * back where it came from. The random generator is a member, so its state carries on from one call
 * to the next.
 */
#include "tools/probe-sim/edge_moves.h"

#include "capture/channel_data.h"
#include "tools/probe-sim/wire_format.h"

#include <algorithm>

namespace probesim {

namespace {

// Where one half of the table sits and its time.
struct TableEdge {
    std::size_t line = 0;
    bool rising = true;
    int channel = 1;
    std::int64_t ticks = 0;
};

std::vector<TableEdge> tableEdges(const std::vector<std::string>& lines) {
    std::vector<TableEdge> edges;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const bool rising : {true, false}) {
            if (const auto stamp = readHalf(lines[i], rising)) {
                edges.push_back({i, rising, stamp->channel,
                                 capture::totalTicks(stamp->overflows, stamp->ticks)});
            }
        }
    }
    return edges;
}

} // namespace

// The generator is seeded from m_moves because the parameter has been moved from; m_moves must
// therefore stay declared before m_random.
EdgeMover::EdgeMover(EdgeMoves moves) : m_moves(std::move(moves)), m_random(m_moves.seed) {}

std::vector<std::string> EdgeMover::moved(std::vector<std::string> lines) {
    if (m_moves.jitterTicks == 0 && m_moves.shifts.empty()) {
        return lines;
    }
    std::vector<TableEdge> edges = tableEdges(lines);
    for (const EdgeShift& shift : m_moves.shifts) {
        // The order is rebuilt for each shift, so later shifts count from times already moved.
        // With edges at 10, 20 and 30, moving edge 1 by 15 makes the one at 20 the new edge 1. The
        // pointers stay valid because edges does not grow here.
        std::vector<TableEdge*> channel;
        for (TableEdge& edge : edges) {
            if (edge.channel == shift.channel) {
                channel.push_back(&edge);
            }
        }
        std::stable_sort(
            channel.begin(), channel.end(),
            [](const TableEdge* a, const TableEdge* b) { return a->ticks < b->ticks; });
        // A shift naming an edge the channel does not have is ignored.
        if (shift.edge >= 1 && static_cast<std::size_t>(shift.edge) <= channel.size()) {
            channel[static_cast<std::size_t>(shift.edge - 1)]->ticks += shift.ticks;
        }
    }
    const std::int64_t jitter = m_moves.jitterTicks;
    for (TableEdge& edge : edges) {
        if (jitter > 0) {
            // A jitter of 3 gives a span of 7, remainders 0 to 6 and so moves of -3 to 3.
            const auto span = static_cast<std::uint64_t>(2 * jitter + 1);
            edge.ticks += static_cast<std::int64_t>(m_random() % span) - jitter;
        }
        const std::int64_t ticks = std::clamp<std::int64_t>(edge.ticks, 0, kMaxWireTicks);
        writeHalf(lines[edge.line], edge.rising, stampAt(edge.channel, ticks));
    }
    return lines;
}

std::size_t channelEdgeCount(const std::vector<std::string>& lines, int channel) {
    const std::vector<TableEdge> edges = tableEdges(lines);
    return static_cast<std::size_t>(
        std::count_if(edges.begin(), edges.end(),
                      [channel](const TableEdge& e) { return e.channel == channel; }));
}

} // namespace probesim
