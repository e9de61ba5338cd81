#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One run of the real quonstrel-cli: its exit status and everything it wrote.
struct CliRun {
    int exitCode = -1; // -1: it did not start, crashed or never ended
    QByteArray out;
    QByteArray err;
};

// How a run is set up beyond its arguments.
struct CliSetup {
    // Standard output goes to this file (a device, say) instead of being collected.
    QString standardOutputFile;
    // And is appended to it, as a shell's ">>" does, instead of replacing it.
    bool appendOutput = false;
    // Standard error goes to this file (a terminal, say) instead of being collected.
    QString standardErrorFile;
    // Even as root, the tool cannot read what its permissions forbid.
    bool withoutReadOverride = false;
};

// Runs program (default: quonstrel-cli in the programs' folder) with arguments, in
// workingFolder.
CliRun runCli(const QStringList& arguments, const QString& workingFolder,
              const QString& program = QString(), const CliSetup& setup = {});
