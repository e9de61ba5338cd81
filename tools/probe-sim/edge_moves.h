#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Edges of the table moved before it is sent, so one run of the probe can stand for a board
// whose timing wanders (jitter) or changed (one edge moved).
namespace probesim {

// One edge moved: the channel's (1..3) edge-th edge (from 1, rising and falling counted
// together in time order) by ticks.
struct EdgeShift {
    int channel = 1;
    int edge = 1;
    std::int64_t ticks = 0;

    bool operator==(const EdgeShift&) const = default;
};

struct EdgeMoves {
    std::int64_t jitterTicks = 0; // every edge moves by a random amount within ±this
    std::uint64_t seed = 1;       // of the random amounts
    std::vector<EdgeShift> shifts;

    bool operator==(const EdgeMoves&) const = default;
};

// Applies the moves to table lines. Each call draws new random amounts, as a board gives a
// little different timing on every run; the same seed gives the same draws in the same order.
// The shifts come first, then every edge (the shifted ones too) gets its jitter; a time is kept
// within what the line's five digits carry (0 to kMaxWireTicks). A half the line does not hold
// in the probe's form is left as it is. Each half stays on its line, so each channel's rows
// stay in their order; an edge jittered past its neighbour lands in time order there as it
// would from the probe.
class EdgeMover {
public:
    explicit EdgeMover(EdgeMoves moves);

    std::vector<std::string> moved(std::vector<std::string> lines);

private:
    EdgeMoves m_moves;
    std::mt19937_64 m_random;
};

// The number of edges of a channel (1..3) in table lines.
std::size_t channelEdgeCount(const std::vector<std::string>& lines, int channel);

} // namespace probesim
