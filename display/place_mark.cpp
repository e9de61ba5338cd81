/*
 * Builds the lines that flag a chosen column in a channel's band and computes the scroll that
 * centres it.
 */
#include "display/place_mark.h"

#include "display/diagram_geometry.h"

#include <algorithm>

namespace display {

std::vector<Segment> placeMarkSegments(std::int64_t x, int channel) {
    const ChannelLevels& levels = kChannelLevels.at(static_cast<std::size_t>(channel));
    const std::int64_t top = levels.high - kBandMargin;
    const std::int64_t bottom = levels.low + kBandMargin + 1; // the end row is left out
    std::vector<Segment> segments;
    for (const std::int64_t column : {x - kPlaceMarkGap, x + kPlaceMarkGap}) {
        // Near the left edge a line can fall before the picture: for x = 1 only column 3 is kept.
        if (column >= 0) {
            segments.push_back({column, top, column, bottom, kPlaceMarkColor, Stroke::Solid});
        }
    }
    return segments;
}

std::int64_t placeScrollX(std::int64_t x, std::int64_t viewportWidth, std::int64_t maxScroll) {
    // The inner max keeps the upper bound from falling below 0, since clamp needs ordered bounds.
    return std::clamp<std::int64_t>(x - viewportWidth / 2, 0, std::max<std::int64_t>(maxScroll, 0));
}

} // namespace display
