#include "ui/bitmap_files.h"

#include "places/file_places.h"
#include "ui/bmp_decoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>

#include <sys/stat.h>

namespace ui {

namespace {

// What identifies a file's state on disk; a file whose stamp is unchanged holds the same bytes.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const QString& path) {
    struct stat node {};
    if (::stat(QFile::encodeName(path).constData(), &node) != 0 || !S_ISREG(node.st_mode)) {
        return std::nullopt;
    }
    const auto ns = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    return FileStamp{node.st_dev, node.st_ino, node.st_size, ns(node.st_mtim), ns(node.st_ctim)};
}

// Reads and decodes the file at path; null when it cannot be read as a picture. The program's
// own bitmaps are decoded here, any other kind of file by Qt.
QImage decodedFile(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Read, not mapped: a file cut short while it is decoded (an editor saving over it)
        // would stop the program on a mapping, and is only a short read here.
        QImage decoded = decodeUncompressedBmp(file);
        if (!decoded.isNull()) {
            return decoded;
        }
    }
    QImage image;
    image.load(path);
    return image;
}

// The picture in the file at path, decoded once and kept while the file stays as it was: a
// redraw or a row of icons reuses it, and a file changed, replaced or removed is read again.
QImage keptPicture(const QString& path) {
    struct Kept {
        FileStamp stamp;
        QImage image;
    };
    static std::map<QString, Kept> kept;
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp) {
        kept.erase(path);
        return decodedFile(path);
    }
    if (const auto found = kept.find(path); found != kept.end() && found->second.stamp == *stamp) {
        return found->second.image;
    }
    QImage image = decodedFile(path);
    if (image.isNull()) {
        kept.erase(path);
    } else {
        kept[path] = Kept{*stamp, image};
    }
    return image;
}

// The 2x bitmap beside the 1x one at path when there is one of twice its size, else null.
// Only beside it: a 2x file of another folder may belong to other pictures.
QImage sharpBitmap(const QString& path) {
    const int ratio = places::kSharpBitmapRatio;
    const QString sharpPath =
        QString::fromStdString(places::bitmapFileAtRatio(path.toStdString(), ratio));
    if (!QFileInfo::exists(sharpPath)) {
        return QImage();
    }
    const QSize size = keptPicture(path).size();
    QImage image = keptPicture(sharpPath);
    if (!size.isValid() || image.isNull() || image.size() != size * ratio) {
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
    QImage image = keptPicture(path);
    if (image.isNull()) {
        throw std::runtime_error("Cannot open file " + path.toStdString());
    }
    return image;
}

} // namespace ui
