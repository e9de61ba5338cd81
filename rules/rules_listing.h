#pragma once

#include "display/place_marks.h"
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

} // namespace rules
