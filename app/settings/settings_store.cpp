/*
 * Reads and writes the program's settings through m_file, with Qt strings outside and Windows-1252
 * bytes inside. Names and text values pass through bytes() on the way in, and text read comes back
 * through text(); for numbers and flags only the section and key are converted.
 */
#include "app/settings/settings_store.h"

#include "app/settings/cp1252.h"

#include <QCoreApplication>
#include <QDir>

namespace {
std::string bytes(const QString& text) {
    return settings::Utf8ToCp1252(text.toStdString());
}
QString text(const std::string& bytes) {
    return QString::fromStdString(settings::Cp1252ToUtf8(bytes));
}
} // namespace

// The file name is derived from the program's own path, so a QCoreApplication must exist before
// this constructor runs.
SettingsStore::SettingsStore()
    : m_file(settings::ConfigFileName(
          QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdString())) {}

SettingsStore::SettingsStore(const QString& path) : m_file(path.toStdString()) {}

QString SettingsStore::path() const {
    return QString::fromStdString(m_file.path());
}

QString SettingsStore::IniReadString(const QString& section, const QString& key,
                                     const QString& fallback) const {
    // The fallback is converted as well, since text() decodes whatever readString() returns, found
    // or not.
    return text(m_file.readString(bytes(section), bytes(key), bytes(fallback)));
}

void SettingsStore::IniWriteString(const QString& section, const QString& key,
                                   const QString& value) {
    m_file.writeString(bytes(section), bytes(key), bytes(value));
}

int SettingsStore::IniReadInteger(const QString& section, const QString& key, int fallback) const {
    return m_file.readInteger(bytes(section), bytes(key), fallback);
}

void SettingsStore::IniWriteInteger(const QString& section, const QString& key, int value) {
    m_file.writeInteger(bytes(section), bytes(key), value);
}

bool SettingsStore::IniReadBool(const QString& section, const QString& key, bool fallback) const {
    return m_file.readBool(bytes(section), bytes(key), fallback);
}

void SettingsStore::IniWriteBool(const QString& section, const QString& key, bool value) {
    m_file.writeBool(bytes(section), bytes(key), value);
}
