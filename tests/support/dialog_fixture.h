#pragma once

#include "tests/support/find_control.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/temp_dir.h"
#include "ui/settings_store.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>

// A dialog created for one use, on a settings file of its own in a fresh folder, with the
// message boxes recorded.
template <typename Dialog> class DialogFixture : public ::testing::Test {
protected:
    // A new dialog, shown, so its first activation has restored the settings.
    Dialog& open() {
        m_dialog = std::make_unique<Dialog>(*m_store);
        m_dialog->show();
        return *m_dialog;
    }

    template <typename T> T& control(const char* name) { return child<T>(*m_dialog, name); }

    // From now on the settings live at path.
    void useSettingsFile(const QString& path) {
        m_store = std::make_unique<ui::SettingsStore>(path);
    }

    TempDir m_dir;
    QString m_path = QString::fromStdString(m_dir.file("quonstcfg"));
    RecordingDialogs m_dialogs;
    std::unique_ptr<ui::SettingsStore> m_store = std::make_unique<ui::SettingsStore>(m_path);
    std::unique_ptr<Dialog> m_dialog;
};
