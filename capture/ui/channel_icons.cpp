#include "capture/ui/channel_icons.h"

#include "capture/channel_controls.h"
#include "ui/bitmap_files.h"

#include <QPainter>

#include <vector>

namespace capture {

namespace {

void stamp(QImage& strip, const std::vector<IconStamp>& stamps) {
    for (const IconStamp& s : stamps) {
        // Icons of the strip's own density: a 2x strip takes the 2x icons, or the 1x ones
        // enlarged pixel by pixel when those are missing.
        const QImage icon =
            ui::loadBitmap(QString::fromUtf8(iconFileName(s.icon)), strip.devicePixelRatio());
        const int iconPixels = kIconSize * static_cast<int>(icon.devicePixelRatio());
        QPainter painter(&strip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRect(kIconX, s.y, kIconSize, kIconSize), icon,
                          QRect(0, 0, iconPixels, iconPixels));
    }
}

} // namespace

void drawChannelIcons(QImage& strip, const Channels& channels) {
    stamp(strip, iconStamps(channels));
}

void drawChannelIcons(QImage& strip, int channel, const ChannelRecord& record) {
    stamp(strip, channelIconStamps(channel, record));
}

} // namespace capture
