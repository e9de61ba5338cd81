#pragma once

#include "capture/channel_data.h"
#include "capture/level_timeline.h"
#include "capture/pulse_figures.h"
#include "compare/comparison.h"
#include "display/place_marks.h"

#include <array>
#include <cstdint>
#include <optional>

namespace display {

// What a redraw drew, kept for the readout under the pointer. The tables and the scale may
// change afterwards (a download, a trim, another scale chosen) while the picture stays as it
// was drawn until the next redraw; the readout tells what the picture shows.
struct DrawnTraces {
    double usPerPixel = 0;
    // The levels of each channel's trace; none for a channel that was not drawn.
    std::array<std::optional<capture::LevelTimeline>, capture::kChannelCount> channels;
    // The comparison with the reference drawn under the traces; none without a reference.
    std::optional<compare::Comparison> comparison;
    // The places verdicts pointed at when drawn (timing rules' violations), for the tip.
    std::vector<MarkedPlace> marked;
};

// The traces a redraw at usPerPixel draws of these tables: the active channels. A channel with
// neither edge mode draws no edge, so its trace has no level change.
DrawnTraces drawnTraces(const capture::Channels& channels, double usPerPixel);

struct PointerPulse {
    int channel = 0;
    capture::PulseFigures figures;
    // With a reference drawn: the channel's edge nearest to the pointer and its difference from
    // its partner in the reference (compare::currentEdgeNear). None without a reference or an
    // edge.
    std::optional<compare::EdgeNear> nearEdge;
};

// The pulse under picture pixel (x, y): on the drawn channel whose band holds row y, at the
// time of column x (x * usPerPixel, to the nearest tick), with the nearest edge's difference
// when a reference was drawn. None off the bands, on a channel that was not drawn, or before
// anything was drawn (usPerPixel 0).
std::optional<PointerPulse> pulseUnderPointer(const DrawnTraces& drawn, std::int64_t x,
                                              std::int64_t y);

} // namespace display
