#pragma once

#include "tests/support/recording_dialogs.h"
#include "tests/support/temp_dir.h"
#include "ui/settings_store.h"

#include <QString>

#include <filesystem>
#include <memory>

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
