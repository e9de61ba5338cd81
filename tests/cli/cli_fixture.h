#pragma once

#include "tests/cli/cli_process.h"
#include "tests/support/bin_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/timeouts.h"
#include "tests/support/virtual_probe_process.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// quonstrel-cli run for real: a scratch folder for files (m_dir) and a working folder (m_work).
class CliEndToEnd : public ::testing::Test {
protected:
    // The tool runs in a folder of its own that sees the programs' ./images, so the trace file
    // it leaves there does not touch the one other tests read in the programs' folder.
    void SetUp() override {
        std::filesystem::create_directory_symlink(binFolder() + "/images",
                                                  m_work.path() / "images");
    }

    // A virtual probe answering from a capture file with the given lines.
    std::string captureFile(const std::vector<std::string>& captureLines) {
        std::string path = m_dir.file("capture.cap");
        std::ofstream file(path);
        file << "# written by the test\n";
        for (const std::string& line : captureLines) {
            file << line << "\r\n";
        }
        return path;
    }

    // quonstrel-cli on the probe's device: with a short time-out where the probe misbehaves, so
    // a silent one is found quickly, and a long one where it answers, so a loaded machine never
    // turns its slow answer into a time-out.
    CliRun cli(const VirtualProbeProcess& probe, const QStringList& arguments,
               const QString& workingFolder = QString(), const CliSetup& setup = {}) const {
        const int timeoutMs = probe.misbehaves() ? kShortReplyTimeoutMs : kNeverReplyTimeoutMs;
        return runCli(QStringList{QStringLiteral("--port"), QString::fromStdString(probe.device()),
                                  QStringLiteral("--timeout"), QString::number(timeoutMs)} +
                          arguments,
                      workingFolder.isEmpty() ? work() : workingFolder, QString(), setup);
    }

    // A character device of the test's own, as /dev has it ("null" or "full"), so that no
    // test writes to the system's; the system's own where devices cannot be made.
    std::string deviceNode(const std::string& name) const {
        std::string path = m_dir.file(name);
        if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, name == "null" ? 3 : 7)) == 0) {
            return path;
        }
        return "/dev/" + name;
    }

    CliRun cliWithoutProbe(const QStringList& arguments) const { return runCli(arguments, work()); }

    // A copy of the tool, with its PNG renderer beside it, but no images beside it nor an
    // installed data folder: started where there is no ./images folder, it cannot read the
    // diagram's backgrounds.
    QString toolWithoutImages() const {
        return loneTool("lone", {"quonstrel-cli", "quonstrel-png.so"});
    }
    // A copy of the tool alone, without the renderer --png opens.
    QString toolWithoutRenderer() const { return loneTool("alone", {"quonstrel-cli"}); }

    QString loneTool(const char* folder, const std::vector<std::string>& files) const {
        const std::filesystem::path lone = m_dir.path() / folder;
        std::filesystem::create_directories(lone);
        for (const std::string& name : files) {
            if (!std::filesystem::exists(lone / name)) {
                std::filesystem::copy_file(binFolder() + "/" + name, lone / name);
            }
        }
        return QString::fromStdString((lone / "quonstrel-cli").string());
    }

    // Runs another program (a simulator, a converter) in the scratch folder; false, with the
    // reason, when it failed.
    ::testing::AssertionResult run(const QString& program, const QStringList& arguments) const {
        QProcess process;
        process.setWorkingDirectory(QString::fromStdString(m_dir.path().string()));
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            return ::testing::AssertionFailure()
                   << program.toStdString() << ": " << process.readAllStandardError().constData();
        }
        return ::testing::AssertionSuccess();
    }

    static bool have(const char* program) {
        return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
    }

    QString file(const char* name) const { return QString::fromStdString(m_dir.file(name)); }
    QString work() const { return QString::fromStdString(m_work.path().string()); }

    TempDir m_dir;
    TempDir m_work;
};
