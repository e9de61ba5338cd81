#pragma once

#include "settings/ini_file.h"

#include <QString>

namespace ui {

// The six settings operations for the windows: Qt texts in, Windows-1252 in the file.
// Every call opens and closes the file. Writes throw settings::WriteError.
class SettingsStore {
public:
    // The running program's file (see settingsFilePath), its folder made when missing.
    SettingsStore();
    explicit SettingsStore(const QString& path);

    QString path() const;

    // A text that a read gives back exactly as written: every character in the file's code
    // page, one line, not too long.
    static bool keepsExactly(const QString& value);
    // The system's reason, once a read found that the file is there but cannot be read; empty
    // until then. From then on reads give their defaults and writes do nothing, so the file
    // is not written over in this run.
    QString readFailure() const;
    // Reads the file now and returns readFailure().
    QString checkReadable() const;

    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    int readInteger(const QString& section, const QString& key, int fallback) const;
    void writeInteger(const QString& section, const QString& key, int value);
    bool readBool(const QString& section, const QString& key, bool fallback) const;
    void writeBool(const QString& section, const QString& key, bool value);

private:
    settings::IniFile m_file;
};

} // namespace ui
