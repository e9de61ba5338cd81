#pragma once

#include "capture/capture_marks.h"
#include "capture/channel_data.h"
#include "display/segment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The user's marks on the diagram: where each stands at a scale, how it is drawn, and where a
// new one lands.
namespace display {

// Violet, apart from the channels' cyan, green and yellow and the red of differences and
// measurements; a reference's marks in a dim shade of it.
inline constexpr Rgb kUserMarkColor{200, 110, 255};
inline constexpr Rgb kReferenceMarkColor{95, 60, 120};

// A mark as the picture shows it.
struct PlacedMark {
    std::int64_t x = 0;
    std::string name;
    bool muted = false; // one of the reference's

    bool operator==(const PlacedMark&) const = default;
};

// The current capture's marks and then the reference's, muted, at a scale (halfUsPerPixel
// as pixelX gives it, > 0).
std::vector<PlacedMark> placedMarks(const capture::CaptureMarks& marks,
                                    const capture::CaptureMarks& referenceMarks,
                                    std::int64_t halfUsPerPixel);

// One vertical line per mark across the picture's height, the reference's first so the
// current capture's lie over them. They are drawn under the traces, so no trace is hidden.
std::vector<Segment> userMarkSegments(const std::vector<PlacedMark>& marks, int height);

// The tick at the left edge of column x, the nearest one when the column does not start on a
// tick (a scale of 0.5 us per pixel puts every other column between two).
std::int64_t ticksAtColumn(std::int64_t x, std::int64_t halfUsPerPixel);

// Where a mark put at column x lands: the nearest edge of an active channel when one lies
// within snapPixels columns of x, else the tick of column x.
std::int64_t markTicksAt(std::int64_t x, std::int64_t halfUsPerPixel,
                         const capture::Channels& channels, int snapPixels);

// The index in marks of the current capture's mark nearest to column x, within tolerance
// columns; none when no such mark is that near.
std::optional<std::size_t> markNear(const std::vector<PlacedMark>& marks, std::int64_t x,
                                    int tolerance);

} // namespace display
