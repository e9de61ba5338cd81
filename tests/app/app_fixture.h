#pragma once

#include "tests/support/temp_dir.h"
#include "ui/dialogs.h"
#include "ui/settings_store.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

// A control of parent found by its object name, as a test reaches what the user sees; a missing
// one throws, which fails the test and names it.
template <typename T> T& child(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        throw std::runtime_error(std::string("no control named ") + name);
    }
    return *found;
}

// Answers every message box and keeps what it was asked.
class RecordingDialogs : public ui::Dialogs {
public:
    void error(QWidget*, const QString& text) override { errors << text; }
    void message(QWidget*, const QString& text) override { messages << text; }
    bool confirm(QWidget*, const QString& text) override {
        confirmations << text;
        return confirmAnswer;
    }

    QStringList errors;
    QStringList messages;
    QStringList confirmations;
    bool confirmAnswer = true;
};

// A working folder with the program's images and an empty settings file place, made current
// for the test, and the recording message boxes installed.
class AppFixture {
public:
    AppFixture();
    ~AppFixture();

    std::filesystem::path folder() const { return m_dir.path(); }
    QString settingsPath() const { return QString::fromStdString(m_dir.file("quonstcfg")); }
    ui::SettingsStore& store() { return *m_store; }
    RecordingDialogs& dialogs() { return m_dialogs; }
    void removeImage(const char* name);

private:
    TempDir m_dir;
    std::filesystem::path m_previous;
    std::unique_ptr<ui::SettingsStore> m_store;
    RecordingDialogs m_dialogs;
};
