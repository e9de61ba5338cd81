#pragma once

#include "capture/channel_data.h"
#include "capture/rgb.h"

#include <array>
#include <string_view>
#include <vector>

// What a channel's controls do to its options and how a refresh shows them.
namespace capture {

enum class ChannelAction { ToggleActive, ToggleTrigger, Rising, Falling, SpecialOptions, Invert };

// The option change of one click; `checked` is the invert box's state after its click.
// "Ops especiales" changes nothing. The caller refreshes the channel afterwards.
void applyChannelAction(ChannelRecord& channel, ChannelAction action, bool checked = false);

// What a refresh puts on screen: the light, the enabled state of the five option controls
// (the activate button is always enabled) and the two changing captions.
struct ChannelLook {
    bool lit = false;
    bool optionsEnabled = false;
    std::string_view activeCaption;
    std::string_view triggerCaption;

    bool operator==(const ChannelLook&) const = default;
};

ChannelLook refreshLook(const ChannelRecord& channel);

// A channel's status light, lit while the channel is active. The diagram draws the channel's
// trace in the lit colour and the segment that closes it in the not-lit one.
struct ChannelLight {
    Rgb lit;
    Rgb notLit;
};

inline constexpr std::array<ChannelLight, kChannelCount> kChannelLights{{
    {{0, 255, 255}, {0, 0, 128}},
    {{0, 255, 0}, {0, 128, 0}},
    {{255, 255, 0}, {128, 128, 0}},
}};

enum class Icon { Off, On, Null, Trigger, Rising, Falling, Invert };
inline constexpr std::array<Icon, 7> kIcons{Icon::Off,    Icon::On,      Icon::Null,  Icon::Trigger,
                                            Icon::Rising, Icon::Falling, Icon::Invert};

// "IMG_OFF.bmp" and so on; the view is of a literal, so data() ends with a NUL.
std::string_view iconFileName(Icon icon);

// Icons are 13 x 13 squares in the scale strip, at x 9..21.
inline constexpr int kIconSize = 13;
inline constexpr int kIconX = 9;

// Top y of each channel's state, trigger, edge and invert rows; they line up with the
// channel's band in the diagram.
inline constexpr std::array<std::array<int, 4>, kChannelCount> kIconRowTops{{
    {35, 53, 71, 89},
    {160, 178, 196, 214},
    {286, 304, 322, 340},
}};

// One copy of an icon file onto the strip, its top-left corner at (kIconX, y).
struct IconStamp {
    Icon icon;
    int y;

    bool operator==(const IconStamp&) const = default;
};

// Every stamp of one channel's pass (channel 0..2), in order: its state, trigger, edge and invert
// rows, each with its base icon first and the icons of its set flags over it. Later stamps cover
// earlier ones, so each row ends showing its last stamp.
std::vector<IconStamp> channelIconStamps(int channel, const ChannelRecord& record);

// The passes of the three channels, channel 1 first.
std::vector<IconStamp> iconStamps(const Channels& channels);

} // namespace capture
