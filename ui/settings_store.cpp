/*
 * Passes settings calls on to an ini file object, converting between Qt's Unicode texts and the
 * file's Windows-1252 bytes. Section names, keys and string values all go through fileBytes on the
 * way in, and strings read come back through fileText. Integers and booleans need no conversion of
 * their own, only their section and key do.
 */
#include "ui/settings_store.h"

#include "text/cp1252.h"
#include "ui/file_places.h"

#include <QCoreApplication>

namespace ui {

namespace {
// The file holds Windows-1252 bytes; Qt texts are Unicode.
std::string fileBytes(const QString& value) {
    return text::utf8ToCp1252(value.toStdString());
}
QString fileText(const std::string& bytes) {
    return QString::fromStdString(text::cp1252ToUtf8(bytes));
}
} // namespace

// Delegating first means m_file is already built when the body asks for path().
SettingsStore::SettingsStore()
    : SettingsStore(settingsFilePath(QCoreApplication::applicationFilePath())) {
    // A first run in the user's configuration folder finds it there to write in.
    makeFolderOf(path());
}

SettingsStore::SettingsStore(const QString& path) : m_file(path.toStdString()) {}

QString SettingsStore::path() const {
    return QString::fromStdString(m_file.path());
}

// The round trip catches characters that Windows-1252 lacks, such as "Ω", and readsBackAsWritten
// then judges the bytes against the file's own format.
bool SettingsStore::keepsExactly(const QString& value) {
    const std::string bytes = fileBytes(value);
    return fileText(bytes) == value && settings::readsBackAsWritten(bytes);
}

QString SettingsStore::readFailure() const {
    return QString::fromStdString(m_file.readFailure());
}

QString SettingsStore::checkReadable() const {
    return QString::fromStdString(m_file.checkReadable());
}

// The fallback makes the same trip through the code page as a stored value.
QString SettingsStore::readString(const QString& section, const QString& key,
                                  const QString& fallback) const {
    return fileText(m_file.readString(fileBytes(section), fileBytes(key), fileBytes(fallback)));
}

void SettingsStore::writeString(const QString& section, const QString& key, const QString& value) {
    m_file.writeString(fileBytes(section), fileBytes(key), fileBytes(value));
}

int SettingsStore::readInteger(const QString& section, const QString& key, int fallback) const {
    return m_file.readInteger(fileBytes(section), fileBytes(key), fallback);
}

void SettingsStore::writeInteger(const QString& section, const QString& key, int value) {
    m_file.writeInteger(fileBytes(section), fileBytes(key), value);
}

bool SettingsStore::readBool(const QString& section, const QString& key, bool fallback) const {
    return m_file.readBool(fileBytes(section), fileBytes(key), fallback);
}

void SettingsStore::writeBool(const QString& section, const QString& key, bool value) {
    m_file.writeBool(fileBytes(section), fileBytes(key), value);
}

} // namespace ui
