/*
 * Collects what the system shows now, namely environment variables and file permissions, and
 * passes it to the places functions, which choose the settings and trace paths.
 */
#include "ui/file_places.h"

#include "settings/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ui {

namespace {

std::string variable(const char* name) {
    // An unset variable and an empty one both come out as an empty string.
    return QFile::decodeName(qgetenv(name)).toStdString();
}

std::string pathText(const QString& path) {
    return QDir::cleanPath(path).toStdString();
}

} // namespace

places::Environment environment() {
    return {variable("HOME"), variable("XDG_CONFIG_HOME"), variable("XDG_STATE_HOME")};
}

QString settingsFilePath(const QString& programPath) {
    const QString beside = QString::fromStdString(
        settings::configFileName(QDir::toNativeSeparators(programPath).toStdString()));
    const QFileInfo file(beside);
    places::BesideProgram facts;
    facts.file = beside.toStdString();
    facts.folderWritable = QFileInfo(file.absolutePath()).isWritable();
    facts.fileExists = file.exists();
    // Also false for a missing file, so fileExists is needed to tell that from a read-only one.
    facts.fileWritable = file.isWritable();
    return QString::fromStdString(places::settingsFile(facts, environment()));
}

QString traceFilePath() {
    const QString working = QDir::currentPath();
    return QString::fromStdString(
        places::traceFile(pathText(working), QFileInfo(working).isWritable(), environment()));
}

bool makeFolderOf(const QString& file) {
    // Missing parent folders are created too, and a folder already there counts as success.
    return QDir().mkpath(QFileInfo(file).absolutePath());
}

} // namespace ui
