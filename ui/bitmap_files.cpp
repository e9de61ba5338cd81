#include "ui/bitmap_files.h"

#include <QDir>

#include <stdexcept>

namespace ui {

QString bitmapPath(const QString& fileName) {
    return QDir::toNativeSeparators(QStringLiteral("./images/") + fileName);
}

QImage loadBitmap(const QString& fileName) {
    const QString path = bitmapPath(fileName);
    QImage image;
    if (!image.load(path)) {
        throw std::runtime_error("Cannot open file " + path.toStdString());
    }
    return image;
}

} // namespace ui
