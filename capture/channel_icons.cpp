#include "capture/channel_icons.h"

#include "capture/channel_controls.h"

#include <QDir>
#include <QPainter>

#include <stdexcept>

namespace capture {

QString ImagePath(const QString& fileName) {
    return QDir::toNativeSeparators(QStringLiteral("./images/") + fileName);
}

QImage LoadImageFile(const QString& fileName) {
    const QString path = ImagePath(fileName);
    QImage image;
    if (!image.load(path)) {
        throw std::runtime_error("Cannot open file " + path.toStdString());
    }
    return image;
}

void DrawChannelIcons(QImage& strip, const TChannels& channels) {
    for (const IconStamp& stamp : IconStamps(channels)) {
        const QImage icon = LoadImageFile(QString::fromUtf8(IconFileName(stamp.icon)));
        QPainter painter(&strip);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(kIconX, stamp.y), icon, QRect(0, 0, kIconSize, kIconSize));
    }
}

} // namespace capture
