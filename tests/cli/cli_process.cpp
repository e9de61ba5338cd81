/*
 * Runs a program as a child process, waits for it to end and returns its exit code with what it
 * wrote. Redirections and the child's modifier are set before start(), as they have no effect on a
 * process already running.
 */
#include "tests/cli/cli_process.h"

#include "tests/support/bin_folder.h"
#include "tests/support/no_read_override.h"

#include <QProcess>

namespace {
// A safety net against a run that never ends; tests never measure time.
constexpr int kGiveUpMs = 30000;
} // namespace

CliRun runCli(const QStringList& arguments, const QString& workingFolder, const QString& program,
              const CliSetup& setup) {
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    if (!setup.standardOutputFile.isEmpty()) {
        process.setStandardOutputFile(setup.standardOutputFile,
                                      setup.appendOutput ? QIODevice::Append : QIODevice::Truncate);
    }
    if (!setup.standardErrorFile.isEmpty()) {
        process.setStandardErrorFile(setup.standardErrorFile, QIODevice::Append);
    }
    if (setup.withoutReadOverride) {
        process.setChildProcessModifier(dropReadOverrideForChild);
    }
    process.start(program.isEmpty() ? QString::fromStdString(binFolder() + "/quonstrel-cli")
                                    : program,
                  arguments);
    CliRun run;
    // Also false when the program could not be started. Either way the result keeps exit code -1
    // and empty output.
    if (!process.waitForFinished(kGiveUpMs)) {
        process.kill();
        // Waits for the killed child to be gone before QProcess is destroyed.
        process.waitForFinished();
        return run;
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    // After a crash the code stays -1, but the collected output is kept.
    if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    return run;
}
