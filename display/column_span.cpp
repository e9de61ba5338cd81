/*
 * Sorts inclusive column ranges by start, then joins them in one pass that compares each with the
 * last range kept.
 */
#include "display/column_span.h"

#include <algorithm>

namespace display {

std::vector<ColumnSpan> mergedSpans(std::vector<ColumnSpan> spans) {
    std::sort(spans.begin(), spans.end(), [](const ColumnSpan& a, const ColumnSpan& b) {
        return a.first < b.first || (a.first == b.first && a.last < b.last);
    });
    std::vector<ColumnSpan> merged;
    for (const ColumnSpan& span : spans) {
        // Ends are inclusive, hence + 1: {0,4} and {5,9} become {0,9}, but {6,9} stays apart.
        if (!merged.empty() && span.first <= merged.back().last + 1) {
            // A span may end inside the kept one: {0,9} then {2,4} must keep 9.
            merged.back().last = std::max(merged.back().last, span.last);
        } else {
            merged.push_back(span);
        }
    }
    return merged;
}

} // namespace display
