#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Which edge of one capture is which edge of the other: the pairing of two edge sequences of
// one channel and one direction by their times.
namespace compare {

// An edge of the reference and the edge of the current capture taken for it, as indexes into
// the two sequences given to matchEdges.
struct EdgeMatch {
    std::size_t reference = 0;
    std::size_t current = 0;

    bool operator==(const EdgeMatch&) const = default;
};

// Pairs the edges of two sequences of times (ticks, each sequence increasing) in order: the
// pairs never cross (a later reference edge is paired with a later current edge), each edge is
// in one pair at most, and an edge left out is one the other capture has not got (a missing or
// an extra edge), reported once, not a shift of every edge after it.
//
// First, edges that are each other's nearest in the other sequence are paired (on a tie a
// reference edge takes the earlier current edge, which is what keeps such pairs from crossing).
// They anchor the pairing: an edge whose neighbours are where they were finds its partner
// however far it moved, as long as it stayed nearer to its partner than to any other edge.
// Then, between two anchors, the edges left on both sides are the same stretch of the signal
// seen twice: as many of them are paired as the shorter side holds, the order-preserving
// choice with the least sum of |current - reference|, so an edge that moved past the midpoint
// to its neighbour is still one moved edge and not one missing plus one extra.
// Pairing by time supposes the two captures line up to within half the spacing of a
// channel's edges of one direction; past that (times far apart under no alignment, a clock
// that drifts by half a period) an edge is taken for its neighbour's partner, and the
// difference reads as a shift the other way with a lone edge at one end.
// The tolerance plays no part: the pairing is a property of the two captures; the tolerance
// only judges each pair. (A full alignment by dynamic programming would need a cost for a lone
// edge, tying the pairing to a tolerance or a guessed scale, and fill a table of the product
// of the lengths: 36,864 cells per direction for a full table.) Linear in the length of the
// sequences, plus a small alignment of the edges left between two anchors (quadratic in their
// number, which is small unless the two captures have little in common).
std::vector<EdgeMatch> matchEdges(std::span<const std::int64_t> reference,
                                  std::span<const std::int64_t> current);

} // namespace compare
