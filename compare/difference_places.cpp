/*
 * Maps a comparison's differences to positions on the current capture's diagram, one entry each,
 * so the same index serves both vectors.
 */
#include "compare/difference_places.h"

namespace compare {

std::vector<std::optional<navigation::DiagramPlace>>
differencePlaces(const Comparison& comparison) {
    std::vector<std::optional<navigation::DiagramPlace>> places;
    places.reserve(comparison.differences.size());
    for (const Difference& difference : comparison.differences) {
        if (difference.currentTicks) {
            places.emplace_back(
                navigation::DiagramPlace{*difference.currentTicks, difference.channel});
        } else if (difference.referenceTicks) {
            // With offsets 10 and 25, reference tick 100 lands at 100 - 10 + 25 = 115.
            places.emplace_back(navigation::DiagramPlace{
                comparison.onCurrentAxis(*difference.referenceTicks), difference.channel});
        } else {
            places.emplace_back();
        }
    }
    return places;
}

} // namespace compare
