#include "ui/bitmap_files.h"

#include "places/file_places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <stdexcept>

namespace ui {

namespace {

// The 2x bitmap beside the 1x one at path when there is one of twice its size, else null.
// Only beside it: a 2x file of another folder may belong to other pictures.
QImage sharpBitmap(const QString& path) {
    const int ratio = places::kSharpBitmapRatio;
    const QString sharpPath =
        QString::fromStdString(places::bitmapFileAtRatio(path.toStdString(), ratio));
    if (!QFileInfo::exists(sharpPath)) {
        return QImage();
    }
    const QSize size = QImageReader(path).size();
    QImage image;
    if (!size.isValid() || !image.load(sharpPath) || image.size() != size * ratio) {
        return QImage();
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

QString bitmapPath(const QString& fileName) {
    const std::vector<std::string> folders = places::bitmapFolders(
        QCoreApplication::applicationDirPath().toStdString(), QUONSTREL_DATA_FROM_BIN);
    const std::string path =
        places::bitmapFile(fileName.toStdString(), folders, [](const std::string& candidate) {
            return QFileInfo::exists(QString::fromStdString(candidate));
        });
    return QDir::toNativeSeparators(QString::fromStdString(path));
}

QImage loadBitmap(const QString& fileName, qreal devicePixelRatio) {
    const QString path = bitmapPath(fileName);
    if (places::bitmapRatioFor(devicePixelRatio) > 1) {
        QImage sharp = sharpBitmap(path);
        if (!sharp.isNull()) {
            return sharp;
        }
    }
    QImage image;
    if (!image.load(path)) {
        throw std::runtime_error("Cannot open file " + path.toStdString());
    }
    return image;
}

} // namespace ui
