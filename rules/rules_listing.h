#pragma once

#include "display/place_marks.h"
#include "navigation/place_walk.h"
#include "rules/judging.h"
#include "rules/rule.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The "Reglas" window's lines and the places in the diagram its violations lead to.
namespace rules {

struct RulesListing {
    std::vector<std::string> lines;
    // Per line: the index in places of the violation it tells; none for the other lines.
    std::vector<std::optional<std::size_t>> placeOfLine;
    // Every violation's place in time order (a delay's on its from channel), labelled with its
    // rule's name, for the marks, the pulse tip and walking them.
    std::vector<display::MarkedPlace> places;
};

// The rules file's name, one verdict line per rule, then every violation, then the summary.
RulesListing rulesListing(const std::string& rulesFile, const std::vector<Rule>& rules,
                          const std::vector<RuleVerdict>& verdicts);

// The places the diagram's navigator walks, in time order: each violation's start on its
// channel.
navigation::PlaceWalk::Entries navigatorPlaces(const RulesListing& listing);
// The line that tells the violation at place (an index in places); none when no line does.
std::optional<std::size_t> lineOfPlace(const RulesListing& listing, std::size_t place);

} // namespace rules
