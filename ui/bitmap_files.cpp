#include "ui/bitmap_files.h"

#include "places/file_places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace ui {

QString bitmapPath(const QString& fileName) {
    const std::vector<std::string> folders = places::bitmapFolders(
        QCoreApplication::applicationDirPath().toStdString(), QUONSTREL_DATA_FROM_BIN);
    const std::string path =
        places::bitmapFile(fileName.toStdString(), folders, [](const std::string& candidate) {
            return QFileInfo::exists(QString::fromStdString(candidate));
        });
    return QDir::toNativeSeparators(QString::fromStdString(path));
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
