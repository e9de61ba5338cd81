#pragma once

#include "navigation/diagram_place.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace navigation {

// A walk through a list of verdicts (differences, rule violations, marks, decoded annotations),
// each with its place in the diagram or none (a difference of a channel's options has no time).
// Next and previous go to the nearest entry with a place, wrapping at either end, from the one
// chosen last; before any choice next takes the first and previous the last.
class PlaceWalk {
public:
    using Entries = std::vector<std::optional<DiagramPlace>>;

    // A new list; nothing is chosen.
    void setEntries(Entries entries);
    const Entries& entries() const { return m_entries; }

    // Chooses entry index when it has a place; false (and the choice kept) otherwise.
    bool choose(std::size_t index);
    // The entry chosen now, if any.
    std::optional<std::size_t> chosen() const { return m_chosen; }

    // Chooses the next (or previous) entry with a place and gives its index; none when no
    // entry has one.
    std::optional<std::size_t> next();
    std::optional<std::size_t> previous();

    // Whether any entry has a place, so next and previous can go somewhere.
    bool anyPlace() const;

private:
    std::optional<std::size_t> step(bool forward);

    Entries m_entries;
    std::optional<std::size_t> m_chosen;
};

} // namespace navigation
