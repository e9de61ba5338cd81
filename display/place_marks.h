#pragma once

#include "capture/channel_data.h"
#include "display/diagram_geometry.h"
#include "display/reference_overlay.h"
#include "display/segment.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Places in a capture a verdict points at (a timing rule's violation), marked on the diagram and
// walked one by one. Times are the capture's own ticks, as the traces are drawn.
namespace display {

struct MarkedPlace {
    int channel = 0; // 0..2
    std::int64_t ticks = 0;
    std::int64_t endTicks = 0; // the end of what is marked; ticks for a single point
    std::string label;         // what the pulse tip names there (UTF-8)

    bool operator==(const MarkedPlace&) const = default;
};

// The colour of a violation's mark: apart from the traces, the reference's tones and the
// comparison's red ticks.
inline constexpr Rgb kViolationColor{255, 144, 0};

// The rows of a channel's mark: in its band, below the low level, clear of the trace and of the
// ruler where the comparison ticks.
struct MarkRows {
    int first = 0;
    int last = 0;
};
MarkRows placeMarkRows(int channel);

// The columns each of the channel's places covers at halfUsPerPixel (> 0): from its start to
// its end, kTickMargin wider on each side so a point still shows at any scale; overlapping or
// touching spans merged, in column order.
std::vector<ColumnSpan> placeSpans(const std::vector<MarkedPlace>& places, int channel,
                                   std::int64_t halfUsPerPixel);

// Each place's span as kViolationColor runs over its channel's placeMarkRows, into
// geometry.violationSegments; the picture keeps its width (a place past it is cut by the
// painter). Nothing without a scale.
void addPlaceMarks(DiagramGeometry& geometry, const std::vector<MarkedPlace>& places,
                   double usPerPixel);

// The labels of the places on channel whose span holds ticks, each once, in order.
std::vector<std::string> labelsAt(const std::vector<MarkedPlace>& places, int channel,
                                  std::int64_t ticks);

// The place to show after (forward) or before the one shown: from none, the first or the last;
// past either end it wraps around. None without places.
std::optional<std::size_t> steppedPlace(std::size_t count, std::optional<std::size_t> shown,
                                        bool forward);

// The scroll that puts picture column x in the middle of a viewport viewportWidth wide, within
// 0 and maxScroll.
std::int64_t centredScroll(std::int64_t x, int viewportWidth, std::int64_t maxScroll);

} // namespace display
