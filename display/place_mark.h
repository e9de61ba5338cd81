#pragma once

#include "display/segment.h"

#include <cstdint>
#include <vector>

// The mark of the place a verdict led to (a line of "Diferencias", F3), and where the view
// scrolls to show it.
namespace display {

// Its colour, apart from the channels' (cyan, green, yellow), their muted references and the
// red of differences and measuring marks.
inline constexpr Rgb kPlaceMarkColor{255, 0, 255};

// How far each of the mark's two lines stands from the place's column, so the edge itself
// stays visible between them.
inline constexpr std::int64_t kPlaceMarkGap = 2;

// Two vertical lines through the channel's band (0..2), kPlaceMarkGap columns either side of
// column x.
std::vector<Segment> placeMarkSegments(std::int64_t x, int channel);

// The scroll position that puts column x in the middle of a viewport viewportWidth columns wide,
// held within 0..maxScroll.
std::int64_t placeScrollX(std::int64_t x, std::int64_t viewportWidth, std::int64_t maxScroll);

} // namespace display
