#pragma once

#include "capture/channel_controls.h"
#include "display/background_files.h"
#include "display/diagram_geometry.h"
#include "probe/config_picture.h"

#include <array>
#include <cstdint>

// Geometry and colours of the bitmaps read from ./images at run time. Plain constants, so any
// layer (core rules, render, tests) can include them without Qt.
namespace imagegen {

using capture::Rgb;

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBorderBlue{0, 0, 255};
inline constexpr Rgb kScaleLineBlue{0, 0, 128};

// Every background shares one height.
inline constexpr int kImageHeight = 415;

// The diagram background: its width is the diagram's starting width.
inline constexpr int kDiagramWidth = 500;

// The widening tile; its column c continues the grid at picture column kDiagramWidth + c.
inline constexpr int kTileWidth = 100;

// The scale strip at the left of the diagram, with a vertical line near its right edge.
inline constexpr int kStripWidth = 31;
inline constexpr int kScaleLineX = 29;

// One channel's band: the rows of its two full-width borders. Its trace levels lie 10 pixels
// inside them (display::kChannelLevels) and its letters take the trace colour, the lit colour of
// the channel's light (capture::kChannelLights).
struct Band {
    int top = 0;
    int bottom = 0;
};

inline constexpr std::array<Band, capture::kChannelCount> kBands{
    {{15, 126}, {140, 250}, {266, 375}}};

// The white tick rows above, between and below the bands (first and last row, inclusive): the
// rulers of the three channels, where the diagram marks differences from a reference, and the
// one below the last band.
using TickRow = display::RulerRows;

inline constexpr std::array<TickRow, 4> kTickRows{{display::kChannelRulers[0],
                                                   display::kChannelRulers[1],
                                                   display::kChannelRulers[2],
                                                   {384, 392}}};

// One subdivision is 10 pixels, one division 100; a tick marks the last column of each.
inline constexpr int kSubdivision = 10;
inline constexpr int kDivision = 100;
inline constexpr int kTickPhase = 9;      // x = 9, 19, 29, ...
inline constexpr int kHalfTickPhase = 49; // x = 49, 149, 249, ...
inline constexpr int kLongTickPhase = 99; // x = 99, 199, 299, ...

// Tick lengths in rows, each centred in its tick row (a tick row is 9 rows high).
inline constexpr int kShortTick = 3;
inline constexpr int kHalfTick = 5;
inline constexpr int kLongTick = 9;

// The H and L letters of the strip: glyphs of kLetterWidth x kLetterHeight at kLetterX.
// H starts kHighLetterOffset rows below the band's top border, L ends kLowLetterOffset rows
// above its bottom border (rows 18-23 and 117-122 in band 1).
inline constexpr int kLetterX = 23;
inline constexpr int kLetterWidth = 4;
inline constexpr int kLetterHeight = 6;
inline constexpr int kHighLetterOffset = 3;
inline constexpr int kLowLetterOffset = 4;

// The option icons and the file names are the program's own (capture/, display/), so the
// files drawn here are exactly the ones it reads.
using capture::Icon;
using capture::iconFileName;
using capture::kIcons;
using capture::kIconSize;
inline constexpr int kIconLeft = capture::kIconX;
inline constexpr const auto& kIconTops = capture::kIconRowTops;
inline constexpr const char* kStripFile = display::kScaleStripFile;
inline constexpr const char* kDiagramFile = display::kBackgroundFile;
inline constexpr const char* kTileFile = display::kTileFile;

// The connection settings dialog's picture, the size its panel shows it at.
inline constexpr const char* kConnectionPictureFile = probe::kConfigPictureFile;
inline constexpr int kConnectionPictureWidth = 180;
inline constexpr int kConnectionPictureHeight = 291;

} // namespace imagegen
