/*
 * Runs the decoder program as a blocking child process and turns its output and exit state into a
 * run or a catalog. decodeCapture and checkStacks both go through runHost and then resultOf, which
 * settles the not-started and timed-out cases before hostRunResult parses the records.
 * listDecoders uses runHost too but judges the outcome itself, since it fills a catalog. A host
 * that cannot start, hangs, crashes or exits with a failing state is told through the result's
 * error field.
 */
#include "decode/run/decoder_host.h"

#include "capture/capture_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace decode {

const char kInstallHint[] =
    "para decodificar hace falta quonstrel-decode, el programa que usa libsigrokdecode con sus "
    "decodificadores: instale el paquete quonstrel-decode, que trae libsigrokdecode4 (o "
    "libsigrokdecode-dev para compilarlo)";

namespace {

// started stays false both when no program is found and when it cannot be launched, so callers
// treat the two alike. The other fields mean something only once it is true.
struct Finished {
    QByteArray output;
    int exitCode = 0;
    bool crashed = false;
    bool started = false;
    bool timedOut = false;
};

Finished runHost(const QStringList& arguments, const QByteArray& input, int timeoutMs) {
    Finished finished;
    const QString host = decoderHostPath();
    if (host.isEmpty()) {
        return finished;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(host, arguments);
    if (!process.waitForStarted(timeoutMs)) {
        return finished;
    }
    finished.started = true;
    process.write(input);
    // The channel closes once the queued input is written, so the host sees the end of its input;
    // a host that reads to the end would otherwise wait until the time-out.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // kill does not wait for the end, so the child gets up to a second to go before its output
        // is read and the QProcess is destroyed.
        process.waitForFinished(1000);
        finished.timedOut = true;
    }
    finished.output = process.readAllStandardOutput();
    finished.exitCode = process.exitCode();
    finished.crashed = process.exitStatus() == QProcess::CrashExit;
    return finished;
}

HostRun resultOf(const Finished& finished, int timeoutMs) {
    if (!finished.started) {
        return {{}, HostError{HostErrorKind::Missing, kInstallHint}};
    }
    // Tested before hostRunResult because a killed host also counts as crashed and would be told
    // as an abnormal end. The message cuts the limit to whole seconds: 2500 ms reads as 2 s.
    if (finished.timedOut) {
        return {{},
                HostError{HostErrorKind::Internal, "el decodificador no terminó en " +
                                                       std::to_string(timeoutMs / 1000) +
                                                       " s y se detuvo"}};
    }
    return hostRunResult(finished.output, finished.exitCode, finished.crashed);
}

} // namespace

// A path from the environment replaces the default outright: when it is no executable file the
// answer is empty, with no second try beside the program.
QString decoderHostPath() {
    const QString asked = qEnvironmentVariable("QUONSTREL_DECODE_HOST");
    const QString path =
        !asked.isEmpty() ? asked : QCoreApplication::applicationDirPath() + "/quonstrel-decode";
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

QStringList runArguments(const std::vector<std::string>& stacks) {
    QStringList arguments{QStringLiteral("run")};
    for (const std::string& stack : stacks) {
        arguments << QString::fromStdString(stack);
    }
    return arguments;
}

// The records are parsed before the exit state is looked at, so annotations read before a crash
// stay in the run beside its error. The sort is stable: annotations with the same startTick keep
// the order of the output.
HostRun hostRunResult(const QByteArray& output, int exitCode, bool crashed) {
    HostRun run = parseRunRecords(
        std::string_view(output.constData(), static_cast<std::size_t>(output.size())));
    // Decoders give an annotation when they know it, a byte after its bits: read in time order.
    std::stable_sort(
        run.decoded.annotations.begin(), run.decoded.annotations.end(),
        [](const Annotation& a, const Annotation& b) { return a.startTick < b.startTick; });
    // A crash replaces an error found in the records, while a failing exit keeps it. State 3
    // brings in the install hint, as the whole error or appended to the message already there,
    // whose kind is kept.
    if (crashed) {
        run.error = HostError{HostErrorKind::Internal, "el decodificador terminó de forma anómala"};
    } else if (exitCode == 3 && !run.error) {
        run.error = HostError{HostErrorKind::Missing, kInstallHint};
    } else if (exitCode == 3) {
        run.error->message += "; " + std::string(kInstallHint);
    } else if (exitCode != 0 && !run.error) {
        run.error = HostError{HostErrorKind::Internal,
                              "el decodificador terminó con el estado " + std::to_string(exitCode)};
    }
    return run;
}

HostRun decodeCapture(const capture::Channels& channels, const std::vector<std::string>& stacks,
                      int timeoutMs) {
    const std::string text = capture::captureFileText(channels);
    return resultOf(runHost(runArguments(stacks), QByteArray::fromStdString(text), timeoutMs),
                    timeoutMs);
}

HostRun checkStacks(const std::vector<std::string>& stacks, int timeoutMs) {
    QStringList arguments = runArguments(stacks);
    // Relies on runArguments putting the command word first, even for an empty list of stacks.
    arguments.front() = QStringLiteral("check");
    return resultOf(runHost(arguments, {}, timeoutMs), timeoutMs);
}

HostCatalog listDecoders(int timeoutMs) {
    const Finished finished = runHost({QStringLiteral("list")}, {}, timeoutMs);
    HostCatalog catalog;
    // State 3 has to be picked out here, as the next test takes every other nonzero state for an
    // internal error. Unlike a run, a failed listing returns no partial result.
    if (!finished.started || finished.exitCode == 3) {
        catalog.error = HostError{HostErrorKind::Missing, kInstallHint};
        return catalog;
    }
    if (finished.timedOut || finished.crashed || finished.exitCode != 0) {
        catalog.error = HostError{HostErrorKind::Internal,
                                  "el decodificador no pudo listar los decodificadores"};
        return catalog;
    }
    catalog = parseCatalogRecords(std::string_view(
        finished.output.constData(), static_cast<std::size_t>(finished.output.size())));
    return catalog;
}

} // namespace decode
