/*
 * Draws each bitmap in memory and saves it below a given folder, stopping at the first failure and
 * returning its message. One function goes through the run-time pictures once per scale, the other
 * through the application icon's sizes. Files saved before a failure stay on disk.
 */
#include "tools/imagegen/image_writer.h"

#include "places/file_places.h"
#include "tools/imagegen/app_icon.h"
#include "tools/imagegen/backgrounds.h"
#include "tools/imagegen/config_picture.h"
#include "tools/imagegen/icons.h"
#include "tools/imagegen/image_layout.h"

#include <QDir>
#include <QImage>
#include <utility>
#include <vector>

namespace imagegen {

std::string writeAllImages(const std::string& folder) {
    const QDir dir(QString::fromStdString(folder));
    // mkpath(".") makes the folder itself with its missing parents, and succeeds when it already
    // exists.
    if (!dir.mkpath(QStringLiteral("."))) {
        return "cannot create folder " + folder;
    }
    for (const int scale : {1, places::kSharpBitmapRatio}) {
        std::vector<std::pair<const char*, QImage>> images{
            {kStripFile, makeScaleStrip(scale)},
            {kDiagramFile, makeDiagramBackground(scale)},
            {kTileFile, makeWideningTile(scale)},
            {kConnectionPictureFile, makeConnectionPicture(scale)},
        };
        for (const Icon icon : kIcons) {
            // Only the pointer is kept until the save below, so iconFileName must give
            // null-terminated text that outlives this pass.
            images.emplace_back(iconFileName(icon).data(), makeIcon(icon, scale));
        }
        for (const auto& [name, image] : images) {
            const QString path =
                dir.filePath(QString::fromStdString(places::bitmapFileAtRatio(name, scale)));
            // RGB888 has no alpha channel, so the BMP writer stores 24 bits per pixel.
            if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
                return "cannot write " + path.toStdString();
            }
        }
    }
    return {};
}

std::string writeAppIcons(const std::string& folder) {
    for (const int size : kAppIconSizes) {
        // One arg call fills both %2 places, so a size of 48 would give 48x48/apps.
        const QString apps =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromStdString(folder)).arg(size);
        const QString path = apps + QStringLiteral("/quonstrel.png");
        if (!QDir().mkpath(apps) || !makeAppIcon(size).save(path, "PNG")) {
            return "cannot write " + path.toStdString();
        }
    }
    return {};
}

} // namespace imagegen
