#include "tests/cli/cli_process.h"

#include "tests/support/virtual_probe_process.h"

#include <QProcess>

namespace {
// A safety net against a run that never ends; tests never measure time.
constexpr int kGiveUpMs = 30000;
} // namespace

QString BinFolder() {
    return QString::fromStdString(VirtualProbeProcess::binFolder());
}

CliRun RunCli(const QStringList& arguments, const QString& workingFolder, const QString& program) {
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(program.isEmpty() ? BinFolder() + QStringLiteral("/quonstrel-cli") : program,
                  arguments);
    CliRun run;
    if (!process.waitForFinished(kGiveUpMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    return run;
}
