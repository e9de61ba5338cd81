/*
 * Finds the user guide's path by handing the search the help folders, derived from the
 * executable's own folder, and a test for existence on disk.
 */
#include "ui/help_file.h"

#include "places/file_places.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace ui {

QString userGuidePath() {
    const std::vector<std::string> folders = places::helpFolders(
        QCoreApplication::applicationDirPath().toStdString(), QUONSTREL_DATA_FROM_BIN);
    return QString::fromStdString(
        places::bitmapFile(places::kUserGuideName, folders, [](const std::string& candidate) {
            return QFileInfo::exists(QString::fromStdString(candidate));
        }));
}

} // namespace ui
