#pragma once

#include "capture/channel_data.h"
#include "compare/comparison.h"
#include "display/column_span.h"
#include "display/diagram_geometry.h"
#include "display/segment.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A reference capture drawn with the current one: under each channel's trace, the reference's
// levels as a thin line in a muted tone of the channel's colour, on the same scale and time
// axis; over the channel's ruler, a red tick wherever an edge differs beyond the tolerance.
namespace display {

// The muted tones of the three channels' colours (capture::kChannelLights' lit ones).
inline constexpr std::array<Rgb, capture::kChannelCount> kReferenceColors{{
    {64, 160, 160},
    {64, 160, 64},
    {160, 160, 64},
}};

// The colour of the ticks that mark a difference.
inline constexpr Rgb kDifferenceColor{255, 0, 0};

// How far a tick reaches past the columns of the edges it marks, on each side.
inline constexpr std::int64_t kTickMargin = 1;

// Where a channel's differences are ticked at a scale of halfUsPerPixel (> 0) half microseconds
// per pixel: a current edge that differs spans the columns from it to its reference partner
// (its own column when it has none, as an extra edge); a reference edge that differs and has no
// partner (a missing edge) takes its column on the current capture's time axis. Each reaches
// kTickMargin columns further on both sides, so a tick stands out from the ruler's own white
// ones however coarse the scale. Spans that overlap or touch are merged, in column order, so
// ticks never draw over each other.
std::vector<ColumnSpan> differenceSpans(const compare::Comparison& comparison, int channel,
                                        std::int64_t halfUsPerPixel);

// The diagram buildDiagram draws of current, with comparison's reference added: for each
// channel the reference has active, its levels from the start of the picture (or its first
// edge, when that lies before it) to the right edge, in the channel's kReferenceColors at the
// rows of the channel's levels; and each of differenceSpans as a kDifferenceColor run over
// every row of the channel's ruler. The picture widens by whole tiles to hold the reference's
// edges too. comparison must be of current (compareCaptures(reference, current, ...)).
std::optional<DiagramGeometry> buildComparedDiagram(const capture::Channels& current,
                                                    const compare::Comparison& comparison,
                                                    double usPerPixel, const PictureSize& size);

} // namespace display
