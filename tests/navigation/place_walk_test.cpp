#include "navigation/place_walk.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using navigation::DiagramPlace;
using navigation::PlaceWalk;

// Entries by a pattern: 'p' has a place (its ticks are its index), '-' has none.
PlaceWalk::Entries entries(const std::string& pattern) {
    PlaceWalk::Entries found;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        found.push_back(pattern[i] == 'p'
                            ? std::optional<DiagramPlace>(DiagramPlace{static_cast<int>(i), 0})
                            : std::nullopt);
    }
    return found;
}

// Where a run of steps lands: 'n' next, 'b' previous, a digit chooses that entry; -1 for none.
std::vector<int> walked(const std::string& pattern, const std::string& steps) {
    PlaceWalk walk;
    walk.setEntries(entries(pattern));
    std::vector<int> landed;
    for (const char step : steps) {
        if (step >= '0' && step <= '9') {
            walk.choose(static_cast<std::size_t>(step - '0'));
            landed.push_back(walk.chosen() ? static_cast<int>(*walk.chosen()) : -1);
            continue;
        }
        const std::optional<std::size_t> at = step == 'n' ? walk.next() : walk.previous();
        landed.push_back(at ? static_cast<int>(*at) : -1);
    }
    return landed;
}

TEST(PlaceWalk, StepsOverEntriesWithoutAPlaceAndWraps) {
    const struct {
        const char* pattern;
        const char* steps;
        std::vector<int> landed;
    } cases[] = {
        {"ppp", "nnnn", {0, 1, 2, 0}},
        {"ppp", "bbbb", {2, 1, 0, 2}},
        {"ppp", "nb", {0, 2}},
        // A channel's options first: no place, skipped both ways.
        {"--pp-p", "nnnn", {2, 3, 5, 2}},
        {"--pp-p", "bbb", {5, 3, 2}},
        {"p--", "nnb", {0, 0, 0}},
        {"--p", "bn", {2, 2}},
        // A choice (a line of the report) is where the next step starts.
        {"pppp", "2nn", {2, 3, 0}},
        {"pppp", "2bb", {2, 1, 0}},
        // An entry without a place, or past the end, is no choice: the last one holds.
        {"p-pp", "31n", {3, 3, 0}},
        {"pp", "9n", {-1, 0}},
        {"---", "nb1", {-1, -1, -1}},
        {"", "nb", {-1, -1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(walked(c.pattern, c.steps), c.landed) << c.pattern << " " << c.steps;
    }
}

TEST(PlaceWalk, ANewListForgetsTheChoice) {
    PlaceWalk walk;
    walk.setEntries(entries("ppp"));
    ASSERT_TRUE(walk.choose(2));
    walk.setEntries(entries("pp"));
    EXPECT_FALSE(walk.chosen());
    EXPECT_EQ(walk.next(), 0u);
    EXPECT_TRUE(walk.anyPlace());
    walk.setEntries(entries("-"));
    EXPECT_FALSE(walk.anyPlace());
}

} // namespace
