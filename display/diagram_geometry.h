#pragma once

#include "capture/channel_data.h"
#include "display/rgb.h"
#include "display/segment.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace display {

// What differs between the three channels on the diagram: the levels of the square wave and
// the colours of its status light (lit for the trace, not lit for the closing segment).
struct ChannelStyle {
    int high = 0;
    int low = 0;
    Rgb trace;
    Rgb closing;
};

inline constexpr std::array<ChannelStyle, capture::ChannelCount> kChannelStyles{{
    {25, 116, {0, 255, 255}, {0, 0, 128}},
    {150, 240, {0, 255, 0}, {0, 128, 0}},
    {276, 365, {255, 255, 0}, {128, 128, 0}},
}};

// The sizes the drawing starts from: the background picture and the tile that widens it.
struct PictureSize {
    int backgroundWidth = 0;
    int backgroundHeight = 0;
    int tileWidth = 0;
};

// The picture a redraw makes, kept as geometry: its logical size and every segment in the
// order it is drawn. The background and tiles are implied by the width.
struct DiagramGeometry {
    std::int64_t width = 0;
    int height = 0;
    std::vector<Segment> segments;
    // Where each channel's segments begin and end in segments (empty for an inactive channel).
    std::array<std::size_t, capture::ChannelCount> channelBegin{};
    std::array<std::size_t, capture::ChannelCount> channelEnd{};
};

// The picture right after the backgrounds are loaded: background width, nothing drawn.
DiagramGeometry BlankDiagram(const PictureSize& size);

// BtnRedibujarClick as data: the traces of the active channels at usPerPixel, widening the
// picture by whole tiles as far as the edges reach. No picture without a scale (usPerPixel 0).
std::optional<DiagramGeometry> BuildDiagram(const capture::TChannels& channels, double usPerPixel,
                                            const PictureSize& size);

} // namespace display
