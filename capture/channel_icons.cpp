#include "capture/channel_icons.h"

#include "capture/channel_controls.h"
#include "ui/bitmap_files.h"

#include <QPainter>

#include <vector>

namespace capture {

namespace {

void stamp(QImage& strip, const std::vector<IconStamp>& stamps) {
    for (const IconStamp& s : stamps) {
        const QImage icon = ui::loadBitmap(QString::fromUtf8(iconFileName(s.icon)));
        QPainter painter(&strip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(kIconX, s.y), icon, QRect(0, 0, kIconSize, kIconSize));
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
