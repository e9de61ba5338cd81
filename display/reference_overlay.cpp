/*
 * Turns a comparison of two captures into line segments added to the current capture's diagram.
 * buildComparedDiagram has buildDiagram make the base geometry, wide enough for the last reference
 * edge, then appends each channel's reference trace and difference ticks to separate segment
 * lists. Reference and current edges alike go through columnOf, which is what keeps the traces and
 * the ticks lined up with each other.
 */
#include "display/reference_overlay.h"

#include "display/pen.h"
#include "display/pixel_x.h"

#include <algorithm>
#include <utility>

namespace display {

namespace {

// The column of an edge at aligned time ticks on the current capture's axis.
std::int64_t columnOf(const compare::Comparison& comparison, std::int64_t alignedTicks,
                      std::int64_t halfUs) {
    // The comparison's timelines hold aligned ticks; adding the offset brings them back to the
    // current capture's own axis. With an offset of 40, aligned tick 10 is placed as tick 50.
    return ticksPixelX(alignedTicks + comparison.currentOffsetTicks, halfUs);
}

// The rightmost column any reference edge falls on; 0 without one.
std::int64_t referenceReach(const compare::Comparison& comparison, std::int64_t halfUs) {
    std::int64_t reach = 0;
    for (const compare::ChannelComparison& channel : comparison.channels) {
        const auto& changes = channel.referenceTimeline.changes;
        if (!changes.empty()) {
            // Looking at the last change alone relies on each timeline being in time order.
            reach = std::max(reach, columnOf(comparison, changes.back().ticks, halfUs));
        }
    }
    return reach;
}

void addReferenceTrace(std::vector<Segment>& out, const compare::Comparison& comparison,
                       int channel, std::int64_t halfUs, std::int64_t width) {
    const auto c = static_cast<std::size_t>(channel);
    const capture::LevelTimeline& timeline = comparison.channels[c].referenceTimeline;
    if (timeline.changes.empty()) {
        return;
    }
    const ChannelLevels& level = kChannelLevels[c];
    const auto row = [&level](bool high) { return high ? level.high : level.low; };
    Pen pen(out);
    pen.setColor(kReferenceColors[c]);
    const std::int64_t firstX = columnOf(comparison, timeline.changes.front().ticks, halfUs);
    // A first edge left of column 0 becomes the starting point, so the pen never has to run
    // backwards to it: firstX -30 starts at -30, while firstX 12 starts at 0 and holds the initial
    // level up to 12.
    pen.moveTo(std::min<std::int64_t>(0, firstX), row(timeline.initialHigh));
    bool high = timeline.initialHigh;
    for (const capture::LevelChange& change : timeline.changes) {
        const std::int64_t x = columnOf(comparison, change.ticks, halfUs);
        // Each edge takes two strokes, along the old level to its column and then down or up to
        // the new one, so high may change only after both.
        pen.lineTo(x, row(high));
        pen.lineTo(x, row(change.high));
        high = change.high;
    }
    pen.lineTo(width, row(high));
}

void addTicks(std::vector<Segment>& out, const std::vector<ColumnSpan>& spans, int channel) {
    const RulerRows& ruler = kChannelRulers[static_cast<std::size_t>(channel)];
    for (const ColumnSpan& span : spans) {
        for (int y = ruler.first; y <= ruler.last; ++y) {
            // A solid segment leaves out its end, hence last + 1: a span of 4 to 6 runs from 4 to
            // 7 and sets columns 4, 5 and 6.
            out.push_back(
                Segment{span.first, y, span.last + 1, y, kDifferenceColor, Stroke::Solid});
        }
    }
}

} // namespace

std::vector<ColumnSpan> differenceSpans(const compare::Comparison& comparison, int channel,
                                        std::int64_t halfUsPerPixel) {
    const compare::ChannelComparison& compared =
        comparison.channels.at(static_cast<std::size_t>(channel));
    const auto& reference = compared.referenceTimeline.changes;
    const auto& current = compared.currentTimeline.changes;
    const auto column = [&](std::int64_t alignedTicks) {
        return columnOf(comparison, alignedTicks, halfUsPerPixel);
    };
    std::vector<ColumnSpan> spans;
    for (std::size_t i = 0; i < compared.currentMarks.size(); ++i) {
        // Marks and changes are parallel lists: currentMarks[i] judges current[i], and a partner
        // is an index into the reference's changes.
        const compare::EdgeMark& mark = compared.currentMarks[i];
        if (!mark.differs) {
            continue;
        }
        const std::int64_t x = column(current[i].ticks);
        // With a margin of 1, a current edge at column 50 whose partner is at 47 gives the span 46
        // to 51; without a partner it gives 49 to 51.
        const std::int64_t partnerX = mark.partner ? column(reference[*mark.partner].ticks) : x;
        spans.push_back({std::min(x, partnerX) - kTickMargin, std::max(x, partnerX) + kTickMargin});
    }
    for (std::size_t i = 0; i < compared.referenceMarks.size(); ++i) {
        const compare::EdgeMark& mark = compared.referenceMarks[i];
        // A differing reference edge that has a partner is left to the loop above, which spans
        // from the current edge to that partner.
        if (mark.differs && !mark.partner) {
            const std::int64_t x = column(reference[i].ticks);
            spans.push_back({x - kTickMargin, x + kTickMargin});
        }
    }
    return mergedSpans(std::move(spans));
}

std::optional<DiagramGeometry> buildComparedDiagram(const capture::Channels& current,
                                                    const compare::Comparison& comparison,
                                                    double usPerPixel, const PictureSize& size) {
    const std::int64_t halfUs = halfUsPerPixel(usPerPixel);
    // Columns are worked out only for a positive scale. Otherwise a reach of 0 is passed, and an
    // empty result from buildDiagram returns before the loop below uses halfUs.
    std::optional<DiagramGeometry> g = buildDiagram(
        current, usPerPixel, size, halfUs > 0 ? referenceReach(comparison, halfUs) : 0);
    if (!g) {
        return g;
    }
    for (int c = 0; c < capture::kChannelCount; ++c) {
        addReferenceTrace(g->referenceSegments, comparison, c, halfUs, g->width);
        addTicks(g->differenceSegments, differenceSpans(comparison, c, halfUs), c);
    }
    return g;
}

} // namespace display
