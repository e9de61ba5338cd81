/*
 * Turns marked places into coloured runs on the diagram and answers questions about them. Tick
 * ranges become pixel columns, are widened and merged per channel, and are then added to the
 * geometry as one horizontal segment per row. The remaining functions look up labels by time, step
 * through places by index and centre a column in the view.
 */
#include "display/place_marks.h"

#include "display/pixel_x.h"

#include <algorithm>
#include <utility>

namespace display {

MarkRows placeMarkRows(int channel) {
    const int low = kChannelLevels.at(static_cast<std::size_t>(channel)).low;
    return {low + 3, low + kBandMargin - 2};
}

std::vector<ColumnSpan> placeSpans(const std::vector<MarkedPlace>& places, int channel,
                                   std::int64_t halfUsPerPixel) {
    std::vector<ColumnSpan> spans;
    for (const MarkedPlace& place : places) {
        if (place.channel != channel) {
            continue;
        }
        // A place may have its end before its start, so min and max put the two in order before
        // they become columns.
        const std::int64_t first =
            ticksPixelX(std::min(place.ticks, place.endTicks), halfUsPerPixel);
        const std::int64_t last =
            ticksPixelX(std::max(place.ticks, place.endTicks), halfUsPerPixel);
        spans.push_back({first - kTickMargin, last + kTickMargin});
    }
    return mergedSpans(std::move(spans));
}

void addPlaceMarks(DiagramGeometry& geometry, const std::vector<MarkedPlace>& places,
                   double usPerPixel) {
    const std::int64_t halfUs = halfUsPerPixel(usPerPixel);
    // A scale of 0 must stop here, because ticksPixelX divides by it.
    if (halfUs <= 0) {
        return;
    }
    for (int channel = 0; channel < capture::kChannelCount; ++channel) {
        const MarkRows rows = placeMarkRows(channel);
        for (const ColumnSpan& span : placeSpans(places, channel, halfUs)) {
            for (int y = rows.first; y <= rows.last; ++y) {
                // A segment's end column is not drawn, hence last + 1: a span 8..12 runs from 8 to
                // 13 and sets five pixels.
                geometry.violationSegments.push_back(
                    Segment{span.first, y, span.last + 1, y, kViolationColor, Stroke::Solid});
            }
        }
    }
}

std::vector<std::string> labelsAt(const std::vector<MarkedPlace>& places, int channel,
                                  std::int64_t ticks) {
    std::vector<std::string> labels;
    for (const MarkedPlace& place : places) {
        const bool holds = place.channel == channel &&
                           std::min(place.ticks, place.endTicks) <= ticks &&
                           ticks <= std::max(place.ticks, place.endTicks);
        // The linear search keeps the order of first appearance, which sorting would lose.
        if (holds && std::find(labels.begin(), labels.end(), place.label) == labels.end()) {
            labels.push_back(place.label);
        }
    }
    return labels;
}

std::optional<std::size_t> steppedPlace(std::size_t count, std::optional<std::size_t> shown,
                                        bool forward) {
    if (count == 0) {
        return std::nullopt;
    }
    // An index left over from a longer list counts as none shown: with 3 places, 5 steps forward
    // to 0 and back to 2.
    if (!shown || *shown >= count) {
        return forward ? 0 : count - 1;
    }
    if (forward) {
        return *shown + 1 == count ? 0 : *shown + 1;
    }
    return *shown == 0 ? count - 1 : *shown - 1;
}

std::int64_t centredScroll(std::int64_t x, int viewportWidth, std::int64_t maxScroll) {
    // Column 500 in a viewport 300 wide gives 350, if maxScroll allows it; a negative maxScroll
    // gives 0.
    return std::clamp<std::int64_t>(x - viewportWidth / 2, 0, std::max<std::int64_t>(0, maxScroll));
}

} // namespace display
