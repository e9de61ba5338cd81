#pragma once

#include "places/file_places.h"

#include <QString>

// Where this run's files are, by the rules of places/ over what the system shows now.
namespace ui {

// HOME, XDG_CONFIG_HOME and XDG_STATE_HOME of this process.
places::Environment environment();

// The settings file of the window program at programPath: the running window's own executable,
// or the "quonstrel" beside quonstrel-cli, so both read the same file.
QString settingsFilePath(const QString& programPath);

// The serial trace of this run, as an absolute path.
QString traceFilePath();

// Creates the folder that holds file when it is missing; false when it cannot be made.
bool makeFolderOf(const QString& file);

} // namespace ui
