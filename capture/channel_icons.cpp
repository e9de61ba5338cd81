#include "capture/channel_icons.h"

#include "capture/channel_controls.h"
#include "ui/bitmap_files.h"

#include <QPainter>

namespace capture {

void drawChannelIcons(QImage& strip, const Channels& channels) {
    for (const IconStamp& stamp : iconStamps(channels)) {
        // Icons of the strip's own density: a 2x strip takes the 2x icons, or the 1x ones
        // enlarged pixel by pixel when those are missing.
        const QImage icon =
            ui::loadBitmap(QString::fromUtf8(iconFileName(stamp.icon)), strip.devicePixelRatio());
        const int iconPixels = kIconSize * static_cast<int>(icon.devicePixelRatio());
        QPainter painter(&strip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRect(kIconX, stamp.y, kIconSize, kIconSize), icon,
                          QRect(0, 0, iconPixels, iconPixels));
    }
}

} // namespace capture
