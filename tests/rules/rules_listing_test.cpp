#include "rules/rules_file.h"
#include "rules/rules_listing.h"

#include <gtest/gtest.h>

namespace {

using rules::Crossed;
using rules::Ratio;

TEST(RulesListing, EachViolationLineLeadsToItsPlaceInTime) {
    const rules::RulesFile file = rules::parseRules(R"(
[[rule]]
name = "alto"
channel = 2
measure = "high"
max = "1 ms"
[[rule]]
name = "respuesta"
measure = "delay"
from = "3 rising"
to = "1 falling"
max = "10 us"
[[rule]]
name = "flancos"
channel = 1
measure = "edges"
min = 1
)");
    ASSERT_FALSE(file.error) << file.error->message;
    rules::RuleVerdict high{false, false, 4, std::nullopt, {}};
    high.violations = {{9000, 9600, Ratio(5500), Crossed::Above, Ratio(5000)},
                       {20000, 21000, Ratio(6000), Crossed::Above, Ratio(5000)}};
    rules::RuleVerdict delay{false, false, 3, std::nullopt, {}};
    delay.violations = {{12000, 12000, std::nullopt, Crossed::Missing, std::nullopt}};
    const rules::RuleVerdict edges{true, false, 1, std::nullopt, {}};
    const rules::RulesListing listing =
        rules::rulesListing("board.toml", file.rules, {high, delay, edges});

    ASSERT_EQ(listing.lines.size(), listing.placeOfLine.size());
    EXPECT_EQ(listing.lines.front(), "Reglas de board.toml");
    EXPECT_EQ(listing.lines.back(), "Reglas: 1 de 3 cumplidas");
    // Heading, three verdicts, a blank line, the three violations rule by rule, the summary.
    ASSERT_EQ(listing.lines.size(), 9U);
    EXPECT_EQ(listing.lines[5], "alto a 1.8 ms: 1.1 ms, por encima del máximo 1 ms");
    EXPECT_EQ(listing.lines[7],
              "respuesta a 2.4 ms: sin flanco de llegada antes del siguiente de salida");
    // The places run in time order; a delay's is on its from channel.
    const std::vector<display::MarkedPlace> places{
        {1, 9000, 9600, "alto"}, {2, 12000, 12000, "respuesta"}, {1, 20000, 21000, "alto"}};
    EXPECT_EQ(listing.places, places);
    const std::vector<std::optional<std::size_t>> leads{
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, 2, 1,
        std::nullopt};
    EXPECT_EQ(listing.placeOfLine, leads);
    // The navigator walks the same places in time order, each at its start, and each leads
    // back to the line that tells it.
    const navigation::PlaceWalk::Entries walked{navigation::DiagramPlace{9000, 1},
                                                navigation::DiagramPlace{12000, 2},
                                                navigation::DiagramPlace{20000, 1}};
    EXPECT_EQ(rules::navigatorPlaces(listing), walked);
    const std::vector<std::pair<std::size_t, std::optional<std::size_t>>> lineOf{
        {0, 5}, {1, 7}, {2, 6}, {3, std::nullopt}};
    for (const auto& [place, line] : lineOf) {
        EXPECT_EQ(rules::lineOfPlace(listing, place), line) << place;
    }

    // Without violations there is no blank line and no place.
    const rules::RulesListing clean = rules::rulesListing("b.toml", {file.rules[2]}, {edges});
    EXPECT_EQ(clean.lines.size(), 3U);
    EXPECT_TRUE(clean.places.empty());
    EXPECT_TRUE(rules::navigatorPlaces(clean).empty());
}

} // namespace
