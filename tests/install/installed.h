#pragma once

#include "tests/install/program_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

// Installed into a fresh prefix with `cmake --install`, and a working folder elsewhere that
// holds no images.
class Installed : public ::testing::Test {
protected:
    void SetUp() override;

    QString program(const char* name) const;

    // The window started and closed at once; whatever a box would say goes to standard error.
    ProgramRun startWindow(const QString& windowProgram, const QProcessEnvironment& environment,
                           bool asNobody = false) const;

    TempDir m_dir;
    std::filesystem::path m_prefix = m_dir.path() / "usr";
    std::filesystem::path m_work = m_dir.path() / "work";
};
