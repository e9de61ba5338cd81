/*
 * Keeps a list of optional places and the index chosen in it; both directions share one stepping
 * routine.
 */
#include "navigation/place_walk.h"

#include <algorithm>

namespace navigation {

void PlaceWalk::setEntries(Entries entries) {
    m_entries = std::move(entries);
    // An old index could lie past the end of the new list.
    m_chosen.reset();
}

bool PlaceWalk::choose(std::size_t index) {
    if (index >= m_entries.size() || !m_entries[index]) {
        return false;
    }
    m_chosen = index;
    return true;
}

bool PlaceWalk::anyPlace() const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [](const std::optional<DiagramPlace>& place) { return place.has_value(); });
}

std::optional<std::size_t> PlaceWalk::next() {
    return step(true);
}

std::optional<std::size_t> PlaceWalk::previous() {
    return step(false);
}

std::optional<std::size_t> PlaceWalk::step(bool forward) {
    const std::size_t count = m_entries.size();
    // Also covers the empty list, so count is at least 1 below and the search is sure to end.
    if (!anyPlace()) {
        return std::nullopt;
    }
    // Before any choice the walk comes in from just outside the end it starts at.
    std::size_t at = m_chosen ? *m_chosen : (forward ? count - 1 : 0);
    // The loop below moves before it looks, so the starting end is tried here.
    if (!m_chosen && m_entries[forward ? 0 : count - 1]) {
        at = forward ? 0 : count - 1;
        m_chosen = at;
        return at;
    }
    do {
        // Adding count - 1 steps back without going below zero: of 4 entries, 0 leads to 3.
        at = forward ? (at + 1) % count : (at + count - 1) % count;
    } while (!m_entries[at]);
    m_chosen = at;
    return at;
}

} // namespace navigation
