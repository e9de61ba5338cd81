/*
 * Converts user marks between capture ticks and picture columns. placedMarks turns ticks into
 * columns, and userMarkSegments and markNear work on such a list; markTicksAt goes the other way,
 * from a column to a tick, preferring a nearby edge. Columns hold for one halfUsPerPixel only, so
 * the list must be built again when the scale changes.
 */
#include "display/user_marks.h"

#include "capture/level_timeline.h"
#include "display/pixel_x.h"

#include <cstdlib>

namespace display {

std::vector<PlacedMark> placedMarks(const capture::CaptureMarks& marks,
                                    const capture::CaptureMarks& referenceMarks,
                                    std::int64_t halfUsPerPixel) {
    std::vector<PlacedMark> placed;
    placed.reserve(marks.size() + referenceMarks.size());
    for (const capture::CaptureMark& mark : marks) {
        placed.push_back({ticksPixelX(mark.ticks, halfUsPerPixel), mark.name, false});
    }
    for (const capture::CaptureMark& mark : referenceMarks) {
        placed.push_back({ticksPixelX(mark.ticks, halfUsPerPixel), mark.name, true});
    }
    return placed;
}

std::vector<Segment> userMarkSegments(const std::vector<PlacedMark>& marks, int height) {
    std::vector<Segment> segments;
    segments.reserve(marks.size());
    for (const bool muted : {true, false}) {
        for (const PlacedMark& mark : marks) {
            if (mark.muted == muted) {
                // The end row is left out by a solid stroke, so the line covers rows 0 to height -
                // 1.
                segments.push_back({mark.x, 0, mark.x, height,
                                    muted ? kReferenceMarkColor : kUserMarkColor, Stroke::Solid});
            }
        }
    }
    return segments;
}

// A column is halfUsPerPixel half-microseconds, 2.5 ticks each: x * halfUsPerPixel * 5 / 2
// ticks, the half rounded up.
std::int64_t ticksAtColumn(std::int64_t x, std::int64_t halfUsPerPixel) {
    // At 1 half microsecond per pixel, column 1 gives 5 halves, 2.5 ticks, rounded to 3; column -1
    // gives -2.5, rounded up to -2.
    const std::int64_t fiveHalves = x * halfUsPerPixel * 5;
    return fiveHalves >= 0 ? (fiveHalves + 1) / 2 : -((-fiveHalves) / 2);
}

std::int64_t markTicksAt(std::int64_t x, std::int64_t halfUsPerPixel,
                         const capture::Channels& channels, int snapPixels) {
    const std::int64_t ticks = ticksAtColumn(x, halfUsPerPixel);
    std::optional<std::int64_t> nearest;
    std::int64_t nearestDistance = 0;
    for (const capture::ChannelRecord& channel : channels) {
        if (!channel.active) {
            continue;
        }
        for (const capture::LevelChange& change : capture::channelTimeline(channel).changes) {
            const std::int64_t distance = std::llabs(ticksPixelX(change.ticks, halfUsPerPixel) - x);
            // Several edges can be equally far in columns, so ticks break the tie: of two edges 2
            // columns away, one 4 ticks off beats one 6 off. If those are equal too, the first
            // found stays.
            if (distance <= snapPixels &&
                (!nearest || distance < nearestDistance ||
                 (distance == nearestDistance &&
                  std::llabs(change.ticks - ticks) < std::llabs(*nearest - ticks)))) {
                nearest = change.ticks;
                nearestDistance = distance;
            }
        }
    }
    // An edge's own tick is returned, not one computed from its column, so the mark sits exactly
    // on the edge.
    return nearest.value_or(ticks);
}

std::optional<std::size_t> markNear(const std::vector<PlacedMark>& marks, std::int64_t x,
                                    int tolerance) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const std::int64_t distance = std::llabs(marks[i].x - x);
        // Of equally near marks the first wins. Since placedMarks lists the current capture's
        // marks first, an index into its result also fits the marks it was given.
        if (!marks[i].muted && distance <= tolerance &&
            (!found || distance < std::llabs(marks[*found].x - x))) {
            found = i;
        }
    }
    return found;
}

} // namespace display
