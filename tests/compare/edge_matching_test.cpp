/*
 * Checks matchEdges, which pairs the edge times of a reference with those of a current capture and
 * returns the pairs of indices, leaving out edges without a partner. A table of small cases fixes
 * exact results, ties and empty input included. Random sequences then check what must hold for
 * varied times: pairs keep the order, a removed edge is the only one left out, and small jitter
 * leaves each edge paired with itself.
 */
#include "compare/edge_matching.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using compare::EdgeMatch;
using compare::matchEdges;
using Times = std::vector<std::int64_t>;
using Pairs = std::vector<EdgeMatch>;

// Nearest alone does not decide: 26 is closer to 30 than to 20, yet it must pair with 20, since 30
// has an exact partner of its own. Where one side has an edge too many, distance does decide: 10
// takes 30, which is 20 away, over 31, which is 21 away. The extreme times are the ends of the
// 32-bit range times 65536, one of them a tick later.
TEST(MatchEdges, PairsInOrderAndReportsALoneEdgeOnce) {
    const struct {
        const char* name;
        Times reference;
        Times current;
        Pairs expected;
    } cases[] = {
        {"identical", {0, 10, 20}, {0, 10, 20}, {{0, 0}, {1, 1}, {2, 2}}},
        {"both empty", {}, {}, {}},
        {"no current edge", {0, 10}, {}, {}},
        {"no reference edge", {}, {0, 10}, {}},
        {"one missing in the middle is the only one left out",
         {0, 10, 20, 30, 40},
         {0, 10, 30, 40},
         {{0, 0}, {1, 1}, {3, 2}, {4, 3}}},
        {"one extra in the middle",
         {0, 10, 30, 40},
         {0, 10, 21, 30, 40},
         {{0, 0}, {1, 1}, {2, 3}, {3, 4}}},
        {"a missing first and an extra last", {0, 10, 20}, {10, 20, 30}, {{1, 0}, {2, 1}}},
        {"all shifted by less than half the spacing",
         {0, 10, 20, 30},
         {4, 14, 24, 34},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"an edge moved past the midpoint to its neighbour is still one moved edge",
         {0, 10, 20, 30, 40},
         {0, 10, 26, 30, 40},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"between anchors, the nearer of two current edges takes the lone reference edge",
         {0, 10, 50},
         {0, 30, 31, 50},
         {{0, 0}, {1, 1}, {2, 3}}},
        {"between anchors, the nearer of two reference edges takes the lone current edge",
         {0, 30, 31, 50},
         {0, 10, 50},
         {{0, 0}, {1, 1}, {3, 2}}},
        {"a reference edge at equal distance from two takes the earlier", {10}, {5, 15}, {{0, 0}}},
        {"extreme times do not overflow",
         {-140737488355328, 140737488289792},
         {-140737488355327, 140737488289792},
         {{0, 0}, {1, 1}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchEdges(c.reference, c.current), c.expected) << c.name;
    }
}

// Checks the pairs are a valid order-preserving pairing of the two sequences.
void expectOrderKept(const Pairs& pairs, std::size_t referenceCount, std::size_t currentCount) {
    // Indices that strictly rise on both sides also prove that no edge is used twice. A failed
    // ASSERT leaves only this function; the calling test goes on.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        ASSERT_LT(pairs[i].reference, referenceCount);
        ASSERT_LT(pairs[i].current, currentCount);
        if (i > 0) {
            ASSERT_LT(pairs[i - 1].reference, pairs[i].reference);
            ASSERT_LT(pairs[i - 1].current, pairs[i].current);
        }
    }
}

// Random sequences: whatever the input, the pairs keep the order; with one edge taken out
// anywhere, exactly that one is left out and every other edge finds itself.
TEST(MatchEdges, RandomSequences) {
    // The fixed seed gives the same sequences on every run, so a failing round can be repeated.
    // Adding or dropping a draw changes the rounds after it.
    std::mt19937_64 random(20);
    for (int round = 0; round < 300; ++round) {
        Times reference;
        Times current;
        std::int64_t r = static_cast<std::int64_t>(random() % 50);
        std::int64_t c = static_cast<std::int64_t>(random() % 50);
        for (std::size_t n = random() % 40; n > 0; --n) {
            // Steps of 1 to 100 keep the times strictly rising, with no duplicates.
            reference.push_back(r += 1 + static_cast<std::int64_t>(random() % 100));
        }
        for (std::size_t n = random() % 40; n > 0; --n) {
            current.push_back(c += 1 + static_cast<std::int64_t>(random() % 100));
        }
        expectOrderKept(matchEdges(reference, current), reference.size(), current.size());

        // There is no edge to take out, and random() % 0 would be undefined.
        if (reference.empty()) {
            continue;
        }
        const std::size_t removed = random() % reference.size();
        Times fewer = reference;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(removed));
        Pairs expected;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            if (i != removed) {
                // Past the removed edge the index drops by one: with edge 3 gone, edge 4 pairs
                // with 3.
                expected.push_back({i, i < removed ? i : i - 1});
            }
        }
        EXPECT_EQ(matchEdges(reference, fewer), expected) << "round " << round;
    }
}

// Each edge moved by less than a quarter of the least spacing: every edge finds itself.
TEST(MatchEdges, JitterBelowAQuarterOfTheSpacingPairsEveryEdgeWithItself) {
    std::mt19937_64 random(7);
    Times reference;
    Times current;
    for (std::int64_t k = 0; k < 384; ++k) {
        // The least spacing is 1000 - 299 = 701, and a quarter of that is 175.25.
        const std::int64_t at = 1000 * k + static_cast<std::int64_t>(random() % 300);
        reference.push_back(at);
        // Moves run from -174 to 174, just under that quarter. Neighbours stay at least 701 - 348
        // = 353 apart, so the current times are still in rising order.
        current.push_back(at + static_cast<std::int64_t>(random() % 349) - 174);
    }
    const Pairs pairs = matchEdges(reference, current);
    ASSERT_EQ(pairs.size(), reference.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(pairs[i], (EdgeMatch{i, i}));
    }
}

} // namespace
