/*
 * Turns channel records into the level timelines a redraw shows and answers pointer lookups from
 * them. drawnTraces leaves comparison empty, so a caller that draws a reference has to set it
 * before a lookup can report a nearest edge.
 */
#include "display/pointer_pulse.h"

#include "display/diagram_geometry.h"

namespace display {

DrawnTraces drawnTraces(const capture::Channels& channels, double usPerPixel) {
    DrawnTraces drawn;
    drawn.usPerPixel = usPerPixel;
    for (std::size_t c = 0; c < channels.size(); ++c) {
        const capture::ChannelRecord& channel = channels[c];
        if (!channel.active) {
            continue;
        }
        // An empty timeline still counts as drawn and gets a pulse lookup; an inactive channel
        // keeps no timeline and yields nothing.
        drawn.channels[c] = channel.rising || channel.falling ? capture::channelTimeline(channel)
                                                              : capture::LevelTimeline{};
    }
    return drawn;
}

std::optional<PointerPulse> pulseUnderPointer(const DrawnTraces& drawn, std::int64_t x,
                                              std::int64_t y) {
    const std::optional<int> channel = channelAtRow(y);
    // Written as a negation so that a NaN scale is refused too.
    if (!channel || !(drawn.usPerPixel > 0)) {
        return std::nullopt;
    }
    const auto& timeline = drawn.channels[static_cast<std::size_t>(*channel)];
    if (!timeline) {
        return std::nullopt;
    }
    const double us = static_cast<double>(x) * drawn.usPerPixel;
    const std::int64_t ticks = capture::ticksAtUs(us);
    PointerPulse pulse{*channel, capture::pulseAt(*timeline, ticks), std::nullopt};
    if (drawn.comparison) {
        pulse.nearEdge = compare::currentEdgeNear(*drawn.comparison, *channel, ticks);
    }
    return pulse;
}

} // namespace display
