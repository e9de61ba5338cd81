/*
 * Finds the earliest difference that has a place in the diagram and turns it into a capture mark.
 * Entry i of the places is read as the place of difference i, so one index serves both lists.
 */
#include "compare/failure_mark.h"

#include "compare/difference_places.h"
#include "compare/difference_text.h"

namespace compare {

std::optional<capture::CaptureMark> firstFailureMark(const Comparison& comparison) {
    const std::vector<std::optional<navigation::DiagramPlace>> places =
        differencePlaces(comparison);
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < places.size() && i < comparison.differences.size(); ++i) {
        // Strictly less, so of two differences at the same tick the one listed first wins.
        if (places[i] && (!first || places[i]->ticks < places[*first]->ticks)) {
            first = i;
        }
    }
    if (!first) {
        return std::nullopt;
    }
    const navigation::DiagramPlace& place = *places[*first];
    return capture::CaptureMark{place.ticks, "diferencia",
                                channelName(place.channel) + ": " +
                                    differenceText(comparison, comparison.differences[*first])};
}

} // namespace compare
