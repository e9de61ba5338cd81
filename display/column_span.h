#pragma once

#include <cstdint>
#include <vector>

namespace display {

// Picture columns first to last, inclusive.
struct ColumnSpan {
    std::int64_t first = 0;
    std::int64_t last = 0;

    bool operator==(const ColumnSpan&) const = default;
};

// The spans in column order, those that overlap or touch joined into one, so a mark drawn over
// them paints each column once.
std::vector<ColumnSpan> mergedSpans(std::vector<ColumnSpan> spans);

} // namespace display
