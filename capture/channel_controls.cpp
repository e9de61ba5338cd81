/*
 * Turns clicks into option flags, and flags into the light, captions and icon stamps that show
 * them. Nothing here draws or touches a widget; callers apply the returned values. A click changes
 * the flags alone, so optionsByte keeps its old value until packOptions runs.
 */
#include "capture/channel_controls.h"

namespace capture {

void applyChannelAction(ChannelRecord& channel, ChannelAction action, bool checked) {
    switch (action) {
    case ChannelAction::ToggleActive:
        channel.active = !channel.active;
        break;
    case ChannelAction::ToggleTrigger:
        channel.trigger = !channel.trigger;
        break;
    // Choosing one edge clears the other, and clicking the chosen edge again leaves it set.
    case ChannelAction::Rising:
        channel.rising = true;
        channel.falling = false;
        break;
    case ChannelAction::Falling:
        channel.falling = true;
        channel.rising = false;
        break;
    case ChannelAction::SpecialOptions:
        break;
    case ChannelAction::Invert:
        channel.inverted = checked;
        break;
    }
}

ChannelLook refreshLook(const ChannelRecord& channel) {
    // The captions name what the next click will do, not the present state.
    return ChannelLook{channel.active, channel.active,
                       channel.active ? "Desactivar Canal" : "Activar Canal",
                       channel.trigger ? "No usar disparo" : "Usar disparo"};
}

std::string_view iconFileName(Icon icon) {
    switch (icon) {
    case Icon::Off:
        return "IMG_OFF.bmp";
    case Icon::On:
        return "IMG_ON.bmp";
    case Icon::Null:
        return "IMG_NULL.bmp";
    case Icon::Trigger:
        return "IMG_TRIGGER.bmp";
    case Icon::Rising:
        return "IMG_RAISING.bmp";
    case Icon::Falling:
        return "IMG_FALLING.bmp";
    case Icon::Invert:
        return "IMG_INVERT.bmp";
    }
    // Reached only by a value outside the enumeration; the view is then empty and its data() is
    // null.
    return {};
}

std::vector<IconStamp> channelIconStamps(int channel, const ChannelRecord& record) {
    // at() throws std::out_of_range for a channel outside 0..2, including a negative one, which
    // the cast makes huge.
    const auto& rows = kIconRowTops.at(static_cast<std::size_t>(channel));
    std::vector<IconStamp> stamps;
    // Base icons are stamped even when a flag is clear, to cover what an earlier pass left on the
    // strip.
    stamps.push_back({Icon::Off, rows[0]});
    if (record.active) {
        stamps.push_back({Icon::On, rows[0]});
    }
    stamps.push_back({Icon::Null, rows[1]});
    if (record.trigger) {
        stamps.push_back({Icon::Trigger, rows[1]});
    }
    stamps.push_back({Icon::Null, rows[2]});
    if (record.rising) {
        stamps.push_back({Icon::Rising, rows[2]});
    }
    // A record unpacked from an options byte can have both edges set; falling then covers rising.
    // Channel 0 would get Null, Rising and Falling, all at y 71.
    if (record.falling) {
        stamps.push_back({Icon::Falling, rows[2]});
    }
    stamps.push_back({Icon::Null, rows[3]});
    if (record.inverted) {
        stamps.push_back({Icon::Invert, rows[3]});
    }
    return stamps;
}

std::vector<IconStamp> iconStamps(const Channels& channels) {
    std::vector<IconStamp> stamps;
    for (int n = 0; n < kChannelCount; ++n) {
        const std::vector<IconStamp> pass =
            channelIconStamps(n, channels[static_cast<std::size_t>(n)]);
        stamps.insert(stamps.end(), pass.begin(), pass.end());
    }
    return stamps;
}

} // namespace capture
