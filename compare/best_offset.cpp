/*
 * Finds the single tick offset between two captures by a coarse search followed by a refinement.
 * sequencesOf splits the captures into edge lists per channel and direction, candidates proposes
 * offsets from their first edges, and cost scores each one. The cheapest is then moved by
 * medianResidual until the median pair lines up. Both scoring and refinement rest on visitNearest,
 * which needs increasing times and a list to search that is not empty; sequencesOf provides the
 * latter by dropping lists without a counterpart.
 */
#include "compare/best_offset.h"

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

namespace compare {

namespace {

// One channel's edges of one direction in both captures, each increasing.
struct EdgeSequences {
    std::vector<std::int64_t> reference;
    std::vector<std::int64_t> current;
    std::int64_t cap = 0; // the most one edge's distance counts for
};

// Up to 3 x 3 = 9 candidates for each channel and direction. An offset can still be found when one
// of the first edges is missing or extra on one side.
constexpr std::size_t kFirstEdges = 3;
constexpr int kRefinements = 4;

std::int64_t distance(std::int64_t a, std::int64_t b) {
    return a < b ? b - a : a - b;
}

// Keeps the timeline's order, on which the increasing order needed by visitNearest depends.
std::vector<std::int64_t> edgeTimes(const capture::LevelTimeline& timeline, bool rising) {
    std::vector<std::int64_t> times;
    for (const capture::LevelChange& change : timeline.changes) {
        if (change.high == rising) {
            times.push_back(change.ticks);
        }
    }
    return times;
}

// Half the median gap between neighbouring edges of the longer sequence; at least a tick.
std::int64_t halfMedianGap(const EdgeSequences& sequences) {
    const std::vector<std::int64_t>& times = sequences.reference.size() >= sequences.current.size()
                                                 ? sequences.reference
                                                 : sequences.current;
    std::vector<std::int64_t> gaps;
    for (std::size_t i = 1; i < times.size(); ++i) {
        gaps.push_back(times[i] - times[i - 1]);
    }
    if (gaps.empty()) {
        // With at most one edge on each side there is no spacing to measure, so the cap is made
        // too large to matter.
        return std::numeric_limits<std::int64_t>::max() / 4;
    }
    const auto middle = gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2);
    std::nth_element(gaps.begin(), middle, gaps.end());
    // For an even count this is the upper of the two middle gaps: 10, 20, 30, 40 gives 30 and a
    // cap of 15. The floor of 1 matters for a gap of one tick, which would halve to 0 and make
    // every edge free.
    return std::max<std::int64_t>(*middle / 2, 1);
}

std::vector<EdgeSequences> sequencesOf(const CaptureTimelines& reference,
                                       const CaptureTimelines& current) {
    std::vector<EdgeSequences> found;
    for (std::size_t c = 0; c < reference.size(); ++c) {
        for (const bool rising : {true, false}) {
            EdgeSequences sequences{edgeTimes(reference[c], rising), edgeTimes(current[c], rising)};
            // A direction seen in only one capture says nothing about the offset. Skipping it also
            // lets later code call front() and index the lists without a check.
            if (sequences.reference.empty() || sequences.current.empty()) {
                continue;
            }
            sequences.cap = halfMedianGap(sequences);
            found.push_back(std::move(sequences));
        }
    }
    return found;
}

// For each time of from (shifted by shift), the index of the nearest time of to; both increase.
template <typename Visit>
void visitNearest(std::span<const std::int64_t> from, std::int64_t shift,
                  std::span<const std::int64_t> to, Visit visit) {
    // j is never reset: as both lists increase, the nearest partner never moves back, which keeps
    // a pass linear.
    std::size_t j = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const std::int64_t t = from[i] + shift;
        while (j + 1 < to.size() && to[j + 1] <= t) {
            ++j;
        }
        // The nearest is either the last time not after t or the one following it. A tie keeps the
        // earlier: t = 15 between 10 and 20 gives 10.
        const bool later = j + 1 < to.size() && distance(t, to[j + 1]) < distance(t, to[j]);
        visit(i, later ? j + 1 : j);
    }
}

// What lining up under offset costs: every edge of both captures at its nearest partner's
// distance, capped.
std::int64_t cost(const std::vector<EdgeSequences>& all, std::int64_t offset) {
    std::int64_t sum = 0;
    for (const EdgeSequences& s : all) {
        visitNearest(s.reference, offset, s.current, [&](std::size_t r, std::size_t c) {
            sum += std::min(distance(s.reference[r] + offset, s.current[c]), s.cap);
        });
        // The second pass charges for current edges that no reference edge chose. With reference
        // 0, 100 and current 0, 100, 150 at offset 0, the first pass costs 0 and this one 50.
        visitNearest(s.current, -offset, s.reference, [&](std::size_t c, std::size_t r) {
            sum += std::min(distance(s.current[c] - offset, s.reference[r]), s.cap);
        });
    }
    return sum;
}

// The median of current - reference - offset over the mutual-nearest pairs under offset; none
// without pairs.
std::optional<std::int64_t> medianResidual(const std::vector<EdgeSequences>& all,
                                           std::int64_t offset) {
    std::vector<std::int64_t> residuals;
    for (const EdgeSequences& s : all) {
        std::vector<std::size_t> nearestReference(s.current.size());
        // This pass must be complete before the next, which asks for each chosen current edge
        // whether it chose the same reference edge back.
        visitNearest(s.current, -offset, s.reference,
                     [&](std::size_t c, std::size_t r) { nearestReference[c] = r; });
        visitNearest(s.reference, offset, s.current, [&](std::size_t r, std::size_t c) {
            // Reference 0, 100 and current 3, 104, 150 at offset 0 give residuals 3 and 4. The
            // edge at 150 picks 100, but 100 picks 104, so it has no say.
            if (nearestReference[c] == r) {
                residuals.push_back(s.current[c] - s.reference[r] - offset);
            }
        });
    }
    if (residuals.empty()) {
        return std::nullopt;
    }
    // The upper middle for an even count, always a residual that occurs and never an average; 3
    // and 4 give 4.
    const auto middle = residuals.begin() + static_cast<std::ptrdiff_t>(residuals.size() / 2);
    std::nth_element(residuals.begin(), middle, residuals.end());
    return *middle;
}

std::vector<std::int64_t> candidates(const std::vector<EdgeSequences>& all) {
    std::int64_t firstReference = std::numeric_limits<std::int64_t>::max();
    std::int64_t firstCurrent = std::numeric_limits<std::int64_t>::max();
    std::vector<std::int64_t> found;
    for (const EdgeSequences& s : all) {
        // These minima cover only the directions kept by sequencesOf, so an edge on a channel
        // silent in the other capture does not shift the first candidate.
        firstReference = std::min(firstReference, s.reference.front());
        firstCurrent = std::min(firstCurrent, s.current.front());
        for (std::size_t r = 0; r < std::min(kFirstEdges, s.reference.size()); ++r) {
            for (std::size_t c = 0; c < std::min(kFirstEdges, s.current.size()); ++c) {
                found.push_back(s.current[c] - s.reference[r]);
            }
        }
    }
    // The first edges' offset first: it wins a tie.
    found.insert(found.begin(), firstCurrent - firstReference);
    return found;
}

} // namespace

std::optional<std::int64_t> bestOffset(const CaptureTimelines& reference,
                                       const CaptureTimelines& current) {
    const std::vector<EdgeSequences> all = sequencesOf(reference, current);
    if (all.empty()) {
        return std::nullopt;
    }
    std::int64_t offset = 0;
    std::optional<std::int64_t> least;
    for (const std::int64_t candidate : candidates(all)) {
        const std::int64_t c = cost(all, candidate);
        // Strictly less, so the earliest of equally cheap candidates stays.
        if (!least || c < *least) {
            least = c;
            offset = candidate;
        }
    }
    for (int round = 0; round < kRefinements; ++round) {
        const std::optional<std::int64_t> residual = medianResidual(all, offset);
        // A zero median would leave the offset as it is, so further rounds would repeat the same
        // pairs.
        if (!residual || *residual == 0) {
            break;
        }
        // Moving the offset can change which edges are nearest, so the pairs are formed afresh in
        // the next round.
        offset += *residual;
    }
    return offset;
}

} // namespace compare
