/*
 * Runs the decoder host as a child process, one at a time, and signals its parsed result. Starting
 * a job stops the one before, whose process then reports nothing. A job ends by finishing, by
 * failing to start or by passing its time limit, and the process is let go before the result is
 * signalled, so a receiver can start the next job at once.
 */
#include "decode/run/decode_job.h"

#include "capture/capture_file.h"
#include "decode/run/decoder_host.h"

#include <QProcess>
#include <QTimer>

namespace decode {

DecodeJob::DecodeJob(QObject* parent) : QObject(parent), m_limit(new QTimer(this)) {
    m_limit->setSingleShot(true);
}

DecodeJob::~DecodeJob() {
    stop();
}

bool DecodeJob::running() const {
    return m_process != nullptr;
}

// The pointer is cleared and the signals are cut before the kill, so the process's end is not
// taken for a result.
void DecodeJob::stop() {
    m_limit->stop();
    if (m_process != nullptr) {
        QProcess* process = m_process;
        m_process = nullptr;
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
        delete process;
    }
}

void DecodeJob::start(const capture::Channels& channels, const std::vector<std::string>& stacks,
                      int timeoutMs) {
    startHost(runArguments(stacks), QByteArray::fromStdString(capture::captureFileText(channels)),
              timeoutMs, false);
}

void DecodeJob::listDecoders(int timeoutMs) {
    startHost({QStringLiteral("list")}, {}, timeoutMs, true);
}

// Failures without host output go out on the same signal as a result, so receivers need only one
// path.
void DecodeJob::tell(bool listing, const HostError& error) {
    if (listing) {
        HostCatalog catalog;
        catalog.error = error;
        emit listed(catalog);
    } else {
        emit decoded(HostRun{{}, error});
    }
}

void DecodeJob::finished(QProcess* process, bool listing, int exitCode, bool crashed) {
    m_limit->stop();
    m_process = nullptr;
    const QByteArray output = process->readAllStandardOutput();
    // This runs inside the process's own signal, so it cannot be deleted here directly.
    process->deleteLater();
    if (!listing) {
        emit decoded(hostRunResult(output, exitCode, crashed));
        return;
    }
    HostCatalog catalog = parseCatalogRecords(
        std::string_view(output.constData(), static_cast<std::size_t>(output.size())));
    // A failing exit without an error record is told as a missing installation.
    if (exitCode != 0 && !catalog.error) {
        catalog.error = HostError{HostErrorKind::Missing, kInstallHint};
    }
    emit listed(catalog);
}

void DecodeJob::startHost(const QStringList& arguments, const QByteArray& input, int timeoutMs,
                          bool listing) {
    stop();
    const HostError missing{HostErrorKind::Missing, kInstallHint};
    const QString host = decoderHostPath();
    if (host.isEmpty()) {
        // Told from the event loop, as a finished run would be.
        QTimer::singleShot(0, this, [this, listing, missing] { tell(listing, missing); });
        return;
    }
    auto* process = new QProcess;
    m_process = process;
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::errorOccurred, this, [=, this](QProcess::ProcessError error) {
        // A process that fails to start never emits finished, so it is told here; other errors are
        // left to that signal.
        if (error == QProcess::FailedToStart && process == m_process) {
            m_limit->stop();
            m_process = nullptr;
            process->deleteLater();
            tell(listing, missing);
        }
    });
    connect(process, &QProcess::finished, this,
            [=, this](int exitCode, QProcess::ExitStatus status) {
                if (process == m_process) {
                    finished(process, listing, exitCode, status == QProcess::CrashExit);
                }
            });
    // Removes the last job's handler, which would tell its own listing and timeout.
    m_limit->disconnect();
    connect(m_limit, &QTimer::timeout, this, [this, listing, timeoutMs] {
        stop();
        tell(listing,
             {HostErrorKind::Internal, "el decodificador no terminó en " +
                                           std::to_string(timeoutMs / 1000) + " s y se detuvo"});
    });
    // Started before the process, so that a start failing at once finds the limit running and
    // stops it.
    m_limit->start(timeoutMs);
    process->start(host, arguments);
    process->write(input);
    // The host's run command reads its input to the end, so without this it would wait until the
    // limit.
    process->closeWriteChannel();
}

} // namespace decode
