/*
 * Builds the lines of the rules window and the time-ordered places its violations point to. Lines
 * keep the order of the rules, while places are sorted by start, so the two orders differ and
 * placeOfLine links them. navigatorPlaces and lineOfPlace use the same place indexes, which lets a
 * step in the diagram find its line and the reverse.
 */
#include "rules/rules_listing.h"

#include "rules/verdict_text.h"

#include <algorithm>
#include <tuple>

namespace rules {

RulesListing rulesListing(const std::string& rulesFile, const std::vector<Rule>& rules,
                          const std::vector<RuleVerdict>& verdicts) {
    RulesListing listing;
    // Both vectors grow together here, which keeps placeOfLine as long as lines.
    const auto add = [&listing](std::string line, std::optional<std::size_t> place) {
        listing.lines.push_back(std::move(line));
        listing.placeOfLine.push_back(place);
    };
    add("Reglas de " + rulesFile, std::nullopt);
    // Pairs rules and verdicts by position and stops at the shorter list, so neither is indexed
    // past its end.
    const std::size_t count = std::min(rules.size(), verdicts.size());
    for (std::size_t i = 0; i < count; ++i) {
        add(verdictLine(rules[i], verdicts[i]), std::nullopt);
    }
    // The violations as listed, rule by rule, each given its place in time order.
    struct Listed {
        std::size_t rule;
        std::size_t violation;
    };
    std::vector<Listed> listed;
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = 0; j < verdicts[i].violations.size(); ++j) {
            listed.push_back({i, j});
        }
    }
    const auto violationOf = [&](const Listed& l) -> const Violation& {
        return verdicts[l.rule].violations[l.violation];
    };
    std::vector<std::size_t> byTime(listed.size());
    for (std::size_t k = 0; k < byTime.size(); ++k) {
        byTime[k] = k;
    }
    // Sorts indexes into listed, not the entries, because the lines still need the original order.
    // Ties on the start go by rule order, and the stable sort keeps violations of one rule as they
    // were listed.
    std::stable_sort(byTime.begin(), byTime.end(), [&](std::size_t a, std::size_t b) {
        const Violation& va = violationOf(listed[a]);
        const Violation& vb = violationOf(listed[b]);
        return std::tie(va.atTicks, listed[a].rule) < std::tie(vb.atTicks, listed[b].rule);
    });
    // The inverse of byTime: starts of 30, 10 and 20 give byTime 1, 2, 0 and placeOfListed 2, 0,
    // 1, so the first line leads to the last place.
    std::vector<std::size_t> placeOfListed(listed.size());
    for (std::size_t p = 0; p < byTime.size(); ++p) {
        const Listed& l = listed[byTime[p]];
        const Violation& violation = violationOf(l);
        placeOfListed[byTime[p]] = p;
        listing.places.push_back({reportedChannel(rules[l.rule]), violation.atTicks,
                                  violation.endTicks, rules[l.rule].name});
    }
    if (!listed.empty()) {
        add(std::string(), std::nullopt);
    }
    for (std::size_t k = 0; k < listed.size(); ++k) {
        add(violationLine(rules[listed[k].rule], violationOf(listed[k])), placeOfListed[k]);
    }
    add(summaryLine(verdicts), std::nullopt);
    return listing;
}

navigation::PlaceWalk::Entries navigatorPlaces(const RulesListing& listing) {
    navigation::PlaceWalk::Entries entries;
    entries.reserve(listing.places.size());
    for (const display::MarkedPlace& place : listing.places) {
        entries.emplace_back(navigation::DiagramPlace{place.ticks, place.channel});
    }
    return entries;
}

std::optional<std::size_t> lineOfPlace(const RulesListing& listing, std::size_t place) {
    // The lines without a place hold an empty optional, which never equals one with a value, so
    // the header and verdict lines cannot match.
    const auto found = std::find(listing.placeOfLine.begin(), listing.placeOfLine.end(),
                                 std::optional<std::size_t>(place));
    if (found == listing.placeOfLine.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - listing.placeOfLine.begin());
}

} // namespace rules
