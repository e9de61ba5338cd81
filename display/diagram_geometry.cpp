/*
 * Turns recorded edges into coloured line segments and a picture width, and finds the channel a
 * picture row belongs to. buildDiagram starts from blankDiagram, widens it by whole tiles where
 * edges lie further right, and walks each active channel's rows in stored order. One pen adds to
 * the shared segment list, whose sizes before and after a channel become its channelBegin and
 * channelEnd.
 */
#include "display/diagram_geometry.h"

#include "capture/channel_controls.h"
#include "display/pen.h"
#include "display/pixel_x.h"

#include <algorithm>

namespace display {

namespace {

// Whole tiles are added while x lies beyond the right edge; an x equal to the width is inside.
std::int64_t widenedTo(std::int64_t width, std::int64_t x, int tileWidth) {
    if (x <= width || tileWidth <= 0) {
        return width;
    }
    // Rounds up: from width 600 with 40-pixel tiles, x 640 adds one tile, while x 641 gives (41 +
    // 39) / 40 = 2 and a width of 680.
    const std::int64_t tiles = (x - width + tileWidth - 1) / tileWidth;
    return width + tiles * tileWidth;
}

} // namespace

std::optional<int> channelAtRow(std::int64_t y) {
    for (int c = 0; c < capture::kChannelCount; ++c) {
        const ChannelLevels& level = kChannelLevels[static_cast<std::size_t>(c)];
        // Both borders count: the bands are rows 15 to 126, 140 to 250 and 266 to 375, so row 130
        // has no channel.
        if (y >= level.high - kBandMargin && y <= level.low + kBandMargin) {
            return c;
        }
    }
    return std::nullopt;
}

DiagramGeometry blankDiagram(const PictureSize& size) {
    DiagramGeometry g;
    g.width = size.backgroundWidth;
    g.height = size.backgroundHeight;
    return g;
}

std::optional<DiagramGeometry> buildDiagram(const capture::Channels& channels, double usPerPixel,
                                            const PictureSize& size, std::int64_t reachX) {
    const std::int64_t halfUs = halfUsPerPixel(usPerPixel);
    if (halfUs <= 0) {
        return std::nullopt;
    }
    DiagramGeometry g = blankDiagram(size);
    g.width = widenedTo(g.width, reachX, size.tileWidth);
    Pen pen(g.segments);
    for (std::size_t c = 0; c < channels.size(); ++c) {
        const capture::ChannelRecord& channel = channels[c];
        const ChannelLevels& level = kChannelLevels[c];
        const capture::ChannelLight& light = capture::kChannelLights[c];
        g.channelBegin[c] = g.segments.size();
        if (channel.active) {
            pen.setColor(light.lit);
            // Where the last wave ended. With falling set and edges at 50 and 80, the trace runs
            // high from 0 to 50, low to 80, then back up, and the next row continues from 80.
            std::int64_t carried = 0;
            for (const capture::EdgePair& row : channel.edges) {
                // An absent row neither widens the picture nor moves carried.
                if (!capture::rowPresent(row)) {
                    continue;
                }
                const std::int64_t xF = edgePixelX(row.fallingOverflows, row.fallingTicks, halfUs);
                const std::int64_t xR = edgePixelX(row.risingOverflows, row.risingTicks, halfUs);
                g.width = widenedTo(g.width, std::max(xF, xR), size.tileWidth);
                if (channel.falling) {
                    pen.moveTo(carried, level.high);
                    pen.lineTo(xF, level.high);
                    pen.lineTo(xF, level.low);
                    pen.lineTo(xR, level.low);
                    pen.lineTo(xR, level.high);
                    carried = xR;
                }
                if (channel.rising) {
                    pen.moveTo(carried, level.low);
                    pen.lineTo(xR, level.low);
                    pen.lineTo(xR, level.high);
                    pen.lineTo(xF, level.high);
                    pen.lineTo(xF, level.low);
                    carried = xF;
                }
            }
            pen.setColor(light.notLit);
            pen.lineTo(g.width, level.high);
        }
        g.channelEnd[c] = g.segments.size();
    }
    return g;
}

} // namespace display
