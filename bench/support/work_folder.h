#pragma once

#include "tests/support/bin_folder.h"
#include "tests/support/temp_dir.h"
#include "ui/dialogs.h"

#include <QString>
#include <QStringList>

#include <filesystem>

namespace bench {

// Message boxes must not stop the run; what they said ends it as an error.
class NoteDialogs : public ui::Dialogs {
public:
    void error(QWidget*, const QString& text) override { said << text; }
    void message(QWidget*, const QString& text) override { said << text; }
    bool confirm(QWidget*, const QString&) override { return true; }
    SaveAnswer askToSave(QWidget*, const QString&) override { return SaveAnswer::Discard; }
    QString saveFileName(QWidget*, const ui::FileChoice&) override { return {}; }
    QString openFileName(QWidget*, const ui::FileChoice&) override { return {}; }
    QStringList said;
};

// A working folder that sees the programs' ./images, so the window finds its bitmaps and its
// trace file goes somewhere of its own.
class WorkFolder {
public:
    WorkFolder() : m_previous(std::filesystem::current_path()) {
        std::filesystem::create_directory_symlink(binFolder() + "/images", m_dir.path() / "images");
        std::filesystem::current_path(m_dir.path());
    }
    ~WorkFolder() { std::filesystem::current_path(m_previous); }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    QString file(const char* name) const { return QString::fromStdString(m_dir.file(name)); }

private:
    TempDir m_dir;
    std::filesystem::path m_previous;
};

} // namespace bench
