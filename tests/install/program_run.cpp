/*
 * Runs a program to its end, blocking the caller, and turns what happened into a ProgramRun.
 */
#include "tests/install/program_run.h"

#include "tests/support/unprivileged.h"

#include <QProcess>

#include <unistd.h>

namespace {

// A safety net against a run that never ends; tests never measure time.
constexpr int kGiveUpMs = 110000; // under the suite's 120 s per test

} // namespace

ProgramRun run(const QString& program, const QStringList& arguments, const QString& workingFolder,
               const QProcessEnvironment& environment, bool asNobody) {
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.setProcessEnvironment(environment);
    uid_t uid = 0;
    gid_t gid = 0;
    if (asNobody && nobodyIds(uid, gid)) {
        // The modifier runs in the child before the program is executed, so the test process keeps
        // its own rights.
        process.setChildProcessModifier([uid, gid] { dropRootForGood(uid, gid); });
    }
    process.start(program, arguments);
    ProgramRun result;
    // Also false when the program could not start. The result then keeps exit code -1 and empty
    // outputs.
    if (!process.waitForFinished(kGiveUpMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    // After a crash the code stays -1, but the outputs read so far are kept.
    if (process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    }
    return result;
}

QString text(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}
