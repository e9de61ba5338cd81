#include "capture/channel_icons.h"

#include "capture/channel_controls.h"
#include "ui/bitmap_files.h"

#include <QPainter>

namespace capture {

void drawChannelIcons(QImage& strip, const Channels& channels) {
    for (const IconStamp& stamp : iconStamps(channels)) {
        const QImage icon = ui::loadBitmap(QString::fromUtf8(iconFileName(stamp.icon)));
        QPainter painter(&strip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(kIconX, stamp.y), icon, QRect(0, 0, kIconSize, kIconSize));
    }
}

} // namespace capture
