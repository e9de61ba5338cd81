#pragma once

#include "capture/channel_data.h"
#include "display/segment.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace display {

// Where each channel's square wave runs on the diagram (y grows downward). Its colours are
// those of the channel's status light, capture::kChannelLights.
struct ChannelLevels {
    int high = 0;
    int low = 0;
};

inline constexpr std::array<ChannelLevels, capture::kChannelCount> kChannelLevels{{
    {25, 116},
    {150, 240},
    {276, 365},
}};

// Each trace runs in a band whose borders lie this far outside its levels: channel 1's band
// is rows 15 to 126.
inline constexpr int kBandMargin = 10;

// The ruler above each channel's band, where the background marks the divisions: its first and
// last row, inclusive. Channel 1's is rows 1 to 9.
struct RulerRows {
    int first = 0;
    int last = 0;
};

inline constexpr std::array<RulerRows, capture::kChannelCount> kChannelRulers{
    {{1, 9}, {129, 137}, {254, 262}}};

// The channel (0..2) whose band holds picture row y, if any.
std::optional<int> channelAtRow(std::int64_t y);

// The sizes the drawing starts from: the background picture and the tile that widens it.
struct PictureSize {
    int backgroundWidth = 0;
    int backgroundHeight = 0;
    int tileWidth = 0;
};

// The picture a redraw makes, kept as geometry: its logical size and every segment in the
// order it is drawn, the reference's before the traces so the traces lie over it. The
// background and tiles are implied by the width.
struct DiagramGeometry {
    std::int64_t width = 0;
    int height = 0;
    // A reference capture's traces, under the current ones; empty without a reference.
    std::vector<Segment> referenceSegments;
    // The traces of the current capture.
    std::vector<Segment> segments;
    // The marks of the edges that differ from the reference, drawn after the traces.
    std::vector<Segment> differenceSegments;
    // The marks of the places verdicts point at (display/place_marks.h), drawn last.
    std::vector<Segment> violationSegments;
    // Where each channel's segments begin and end in segments (empty for an inactive channel).
    std::array<std::size_t, capture::kChannelCount> channelBegin{};
    std::array<std::size_t, capture::kChannelCount> channelEnd{};
};

// The picture right after the backgrounds are loaded: background width, nothing drawn.
DiagramGeometry blankDiagram(const PictureSize& size);

// redraw as data: the traces of the active channels at usPerPixel, widening the
// picture by whole tiles as far as the edges reach, and as far as column reachX (what else the
// picture must hold, such as a reference's edges). No picture without a scale (usPerPixel 0).
std::optional<DiagramGeometry> buildDiagram(const capture::Channels& channels, double usPerPixel,
                                            const PictureSize& size, std::int64_t reachX = 0);

} // namespace display
