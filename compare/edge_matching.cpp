#include "compare/edge_matching.h"

#include <algorithm>
#include <limits>

namespace compare {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

std::int64_t distance(std::int64_t a, std::int64_t b) {
    return a < b ? b - a : a - b;
}

// For each time of from, the index of the nearest time of to, the earlier of two at the same
// distance; kNone when to is empty. Both increase, so one pass over each does it.
std::vector<std::size_t> nearest(std::span<const std::int64_t> from,
                                 std::span<const std::int64_t> to) {
    std::vector<std::size_t> found(from.size(), kNone);
    if (to.empty()) {
        return found;
    }
    std::size_t j = 0; // the last time of to at or before from[i], or the first of to
    for (std::size_t i = 0; i < from.size(); ++i) {
        while (j + 1 < to.size() && to[j + 1] <= from[i]) {
            ++j;
        }
        const bool laterIsNearer =
            j + 1 < to.size() && distance(from[i], to[j + 1]) < distance(from[i], to[j]);
        found[i] = laterIsNearer ? j + 1 : j;
    }
    return found;
}

// The edges left between two anchors: reference[rFirst, rEnd) and current[cFirst, cEnd).
// Pairs as many as the shorter side holds, in order, with the least sum of |difference|.
void pairLeftovers(std::span<const std::int64_t> reference, std::size_t rFirst, std::size_t rEnd,
                   std::span<const std::int64_t> current, std::size_t cFirst, std::size_t cEnd,
                   std::vector<EdgeMatch>& pairs) {
    const std::size_t rCount = rEnd - rFirst;
    const std::size_t cCount = cEnd - cFirst;
    if (rCount == 0 || cCount == 0) {
        return;
    }
    // Every edge of the shorter side is paired; d of the longer side's edges are skipped.
    const bool referenceShorter = rCount <= cCount;
    const std::size_t shortCount = std::min(rCount, cCount);
    const std::size_t skips = std::max(rCount, cCount) - shortCount;
    const auto shortTime = [&](std::size_t i) {
        return referenceShorter ? reference[rFirst + i] : current[cFirst + i];
    };
    const auto longTime = [&](std::size_t j) {
        return referenceShorter ? current[cFirst + j] : reference[rFirst + j];
    };
    // cost[i][d]: the least sum pairing the first i short edges within the first i + d long
    // ones, each pair order-kept. Stored row by row, skips + 1 cells a row.
    const std::size_t width = skips + 1;
    std::vector<std::int64_t> cost((shortCount + 1) * width, 0);
    for (std::size_t i = 1; i <= shortCount; ++i) {
        for (std::size_t d = 0; d < width; ++d) {
            const std::int64_t paired =
                cost[(i - 1) * width + d] + distance(shortTime(i - 1), longTime(i - 1 + d));
            cost[i * width + d] = d == 0 ? paired : std::min(paired, cost[i * width + d - 1]);
        }
    }
    std::vector<EdgeMatch> found;
    found.reserve(shortCount);
    std::size_t i = shortCount;
    std::size_t d = skips;
    while (i > 0) {
        if (d > 0 && cost[i * width + d] == cost[i * width + d - 1]) {
            --d; // the long side's edge i - 1 + d stays alone
            continue;
        }
        const std::size_t shortIndex = i - 1;
        const std::size_t longIndex = i - 1 + d;
        found.push_back(referenceShorter ? EdgeMatch{rFirst + shortIndex, cFirst + longIndex}
                                         : EdgeMatch{rFirst + longIndex, cFirst + shortIndex});
        --i;
    }
    pairs.insert(pairs.end(), found.rbegin(), found.rend());
}

} // namespace

std::vector<EdgeMatch> matchEdges(std::span<const std::int64_t> reference,
                                  std::span<const std::int64_t> current) {
    const std::vector<std::size_t> nearestCurrent = nearest(reference, current);
    const std::vector<std::size_t> nearestReference = nearest(current, reference);
    std::vector<EdgeMatch> pairs;
    pairs.reserve(std::min(reference.size(), current.size()));
    std::size_t rFirst = 0; // the edges after the last anchor
    std::size_t cFirst = 0;
    for (std::size_t r = 0; r < reference.size(); ++r) {
        const std::size_t c = nearestCurrent[r];
        // Mutual nearest edges never cross (see the header), so c is past the last anchor's;
        // the test keeps a wrong input from ever making the range below negative.
        if (c == kNone || nearestReference[c] != r || c < cFirst) {
            continue;
        }
        pairLeftovers(reference, rFirst, r, current, cFirst, c, pairs);
        pairs.push_back({r, c});
        rFirst = r + 1;
        cFirst = c + 1;
    }
    pairLeftovers(reference, rFirst, reference.size(), current, cFirst, current.size(), pairs);
    return pairs;
}

} // namespace compare
