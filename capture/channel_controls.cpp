#include "capture/channel_controls.h"

namespace capture {

void applyChannelAction(TChannelData& channel, ChannelAction action, bool checked) {
    switch (action) {
    case ChannelAction::ToggleActive:
        channel.Active = !channel.Active;
        break;
    case ChannelAction::ToggleTrigger:
        channel.Trigger = !channel.Trigger;
        break;
    case ChannelAction::Raising:
        channel.Raise = true;
        channel.Fall = false;
        break;
    case ChannelAction::Falling:
        channel.Fall = true;
        channel.Raise = false;
        break;
    case ChannelAction::OpsEspeciales:
        break;
    case ChannelAction::Invert:
        channel.Invert = checked;
        break;
    }
}

ChannelLook refreshLook(const TChannelData& channel) {
    return ChannelLook{channel.Active, channel.Active,
                       channel.Active ? "Desactivar Canal" : "Activar Canal",
                       channel.Trigger ? "No usar disparo" : "Usar disparo"};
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
    case Icon::Raising:
        return "IMG_RAISING.bmp";
    case Icon::Falling:
        return "IMG_FALLING.bmp";
    case Icon::Invert:
        return "IMG_INVERT.bmp";
    }
    return {};
}

std::vector<IconStamp> iconStamps(const TChannels& channels) {
    std::vector<IconStamp> stamps;
    for (int n = 0; n < kChannelCount; ++n) {
        const TChannelData& ch = channels[static_cast<std::size_t>(n)];
        const auto& rows = kIconRowTops[static_cast<std::size_t>(n)];
        stamps.push_back({Icon::Off, rows[0]});
        if (ch.Active) {
            stamps.push_back({Icon::On, rows[0]});
        }
        stamps.push_back({Icon::Null, rows[1]});
        if (ch.Trigger) {
            stamps.push_back({Icon::Trigger, rows[1]});
        }
        stamps.push_back({Icon::Null, rows[2]});
        if (ch.Raise) {
            stamps.push_back({Icon::Raising, rows[2]});
        }
        if (ch.Fall) {
            stamps.push_back({Icon::Falling, rows[2]});
        }
        stamps.push_back({Icon::Null, rows[3]});
        if (ch.Invert) {
            stamps.push_back({Icon::Invert, rows[3]});
        }
    }
    return stamps;
}

} // namespace capture
