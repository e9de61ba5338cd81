#include "probe/probe_link.h"

#include "files/file_writer.h"
#include "probe/port_error.h"
#include "probe/wait_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <poll.h>

namespace probe {

namespace {

constexpr qint32 kBaudRate = 19200;
constexpr qint64 kReadBufferSize = 2048;
// How often the send buffer (for the TX light) and the CTS line are looked at: often enough
// for a light to follow a short command, seldom enough to cost nothing.
// Reads of waiting input before a command, at most: a line that still streams after that many
// is left to the quiet wait.
constexpr int kMaxDiscardReads = 64;

std::string toUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace

ProbeLink::ProbeLink(QObject* parent) : QObject(parent) {
    m_clock.start();
    for (QTimer* timer : {&m_silence, &m_limit}) {
        timer->setSingleShot(true);
    }
    connect(&m_port, &QSerialPort::readyRead, this, &ProbeLink::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &ProbeLink::onErrorOccurred);
    connect(&m_silence, &QTimer::timeout, this, &ProbeLink::onSilenceTimer);
    connect(&m_limit, &QTimer::timeout, this, &ProbeLink::onLimitTimer);
}

ProbeLink::~ProbeLink() {
    // Whoever listened may be half destroyed by now; the trace is still written.
    blockSignals(true);
    close();
}

void ProbeLink::open(const QString& device) {
    if (m_port.isOpen()) {
        return;
    }
    m_device = device;
    m_port.setPortName(device);
    m_port.setBaudRate(kBaudRate);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_port.setReadBufferSize(kReadBufferSize);
    const std::string portName = QFile::encodeName(device).toStdString();
    m_deviceLock.acquire(portName);
    if (!m_port.open(QIODevice::ReadWrite) && !openPastStaleLockFile(portName)) {
        throwOpenFailure(device, portName);
    }
    // A pseudo-terminal or a plain adapter may refuse the modem lines; the line works anyway.
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
    m_port.clearError();

    m_trace.clear();
    m_lineErrorReported = false;
    m_portLost = false;
    m_phase = Phase::Idle;
    // The probe may be in the middle of a reply nobody reads any more: the first command
    // looks at the line first, and waits for it to fall quiet if anything arrives.
    m_mustSettle = true;
    m_openedAt = now();
    m_lastByte.reset();
    emit opened();
    discardWaitingInput();
}

bool ProbeLink::isOpen() const {
    return m_port.isOpen();
}

void ProbeLink::close() {
    abortWait();
    closePort();
}

void ProbeLink::closePort() {
    if (!m_port.isOpen()) {
        return;
    }
    m_phase = Phase::Idle;
    for (QTimer* timer : {&m_silence, &m_limit}) {
        timer->stop();
    }
    writeTraceFile();
    m_port.close();
    m_deviceLock.release();
    emit closed();
}

void ProbeLink::throwIfClosed() const {
    if (m_portLost) {
        throw DeviceGone(toUtf8(m_device));
    }
    if (!m_port.isOpen()) {
        throw PortError("El puerto de la sonda no está abierto");
    }
}

void ProbeLink::send(const QByteArray& text, QObject* context, Completion done) {
    if (isWaiting()) {
        throw PortError(kCommandWaitingText);
    }
    throwIfClosed();
    m_phase = Phase::Idle;
    discardWaitingInput();
    throwIfClosed(); // the device may have gone away meanwhile
    m_framer.reset();
    m_timedOut = false;
    m_command = text;
    writeOrHoldCommand();
    m_done = std::move(done);
    m_context = context;
    emit waitStarted();
}

void ProbeLink::discardWaitingInput() {
    // Not a wait: whatever the port and the system already hold is read, and onReadyRead
    // traces and drops it, as no reply is being read.
    for (int i = 0; i < kMaxDiscardReads && m_port.isOpen(); ++i) {
        onReadyRead();
        if (!m_port.waitForReadyRead(0)) {
            break;
        }
    }
    if (m_port.error() == QSerialPort::TimeoutError) {
        m_port.clearError(); // nothing was waiting
    }
}

void ProbeLink::writeOrHoldCommand() {
    const qint64 hold = holdMs();
    if (hold > 0) {
        m_phase = Phase::Settling;
        m_silence.start(static_cast<int>(hold));
        m_limit.start(m_settleLimitMs);
        return;
    }
    writeCommand();
}

qint64 ProbeLink::holdMs() const {
    // After a reply that did not end with its end mark (or on a freshly opened port) the probe
    // may still be sending. Bytes within the last kQuietMs (those just discarded included) say
    // it is: the command waits until the line has been quiet for kQuietMs, so the tail of the
    // last reply is not read as the start of this one. A port opened so recently that a
    // streaming line might not have shown a byte yet is looked at until kLookMs have passed.
    if (!m_mustSettle) {
        return 0;
    }
    const qint64 at = now();
    if (m_lastByte && at - *m_lastByte < kQuietMs) {
        return kQuietMs - (at - *m_lastByte);
    }
    return std::max<qint64>(0, kLookMs - (at - m_openedAt));
}

void ProbeLink::writeCommand() {
    m_trace.record(TraceDirection::Transmit, m_command.constData(),
                   static_cast<std::size_t>(m_command.size()));
    if (m_port.write(m_command) != m_command.size()) {
        const QString reason = m_port.errorString();
        m_port.clearError();
        throwIfClosed();
        throw PortError(
            toUtf8(QStringLiteral("No se puede escribir en %1: %2").arg(m_device, reason)));
    }
    emit commandWritten();
    m_phase = Phase::Receiving;
    m_sentAt = now();
    m_silence.start(m_timeoutMs);
    m_limit.start(m_replyLimitMs);
}

void ProbeLink::writeHeldCommand() {
    m_limit.stop();
    try {
        writeCommand();
    } catch (const PortError&) {
        endWait(WaitResult::TimedOut, CommandError::ofCurrentException());
    }
}

void ProbeLink::endWait(WaitResult result, CommandFailure error) {
    m_phase = Phase::Idle;
    m_silence.stop();
    m_limit.stop();
    if (!m_done) {
        return; // no command waits
    }
    m_endResult = result;
    m_endError = std::move(error);
    m_ending = true;
    emit waitFinished();
    // From the event loop: the completion may start the next command, show a box or close
    // the port, none of which belongs inside a read, a timer or a close.
    QMetaObject::invokeMethod(this, &ProbeLink::deliverEnd, Qt::QueuedConnection);
}

void ProbeLink::deliverEnd() {
    if (!m_ending) {
        return;
    }
    const Completion done = std::exchange(m_done, nullptr);
    const QPointer<QObject> context = std::exchange(m_context, nullptr);
    const CommandFailure error = std::exchange(m_endError, std::nullopt);
    m_ending = false;
    if (context) {
        done(m_endResult, error);
    }
}

void ProbeLink::abortWait() {
    if (!m_done || m_ending) {
        return;
    }
    m_mustSettle = true;
    endWait(WaitResult::Aborted);
}

void ProbeLink::onReadyRead() {
    const QByteArray data = m_port.readAll();
    if (data.isEmpty()) {
        return;
    }
    m_lastByte = now();
    emit bytesArrived();
    m_trace.record(TraceDirection::Receive, data.constData(),
                   static_cast<std::size_t>(data.size()));
    if (m_phase != Phase::Receiving) {
        return; // no reply is being read: traced and dropped
    }

    const std::size_t linesBefore = m_framer.lines().size();
    const int droppedBefore = m_framer.droppedFrames();
    // Bytes past the reply's end are not read.
    m_framer.feed(data.constData(), static_cast<std::size_t>(data.size()));
    if (m_framer.lines().size() != linesBefore) {
        emit replyGrew();
    }
    if (droppedBefore == 0 && m_framer.droppedFrames() > 0) {
        emit oversizeFrameDropped();
    }
    if (m_framer.overflowed()) {
        endOverflowedReply();
    } else if (m_framer.endMarkSeen()) {
        endReply();
    }
}

void ProbeLink::endOverflowedReply() {
    // The peer is flooding: the rest of its reply is only counted in the trace, and the next
    // command waits for the line to fall quiet.
    m_trace.replyOverran();
    m_mustSettle = true;
    endWait(WaitResult::Done);
}

void ProbeLink::endReply() {
    m_mustSettle = false;
    endWait(WaitResult::Done);
}

void ProbeLink::timeOut(const std::string& notice) {
    m_timedOut = true;
    m_mustSettle = true;
    m_phase = Phase::Idle;
    if (!notice.empty()) {
        emit waitOverrun(QString::fromStdString(notice));
    }
    endWait(WaitResult::TimedOut);
}

void ProbeLink::onSilenceTimer() {
    if (m_phase == Phase::Settling) {
        // Bytes may have arrived since the hold began: the same rule decides again.
        const qint64 hold = holdMs();
        if (hold > 0) {
            m_silence.start(static_cast<int>(hold));
        } else {
            writeHeldCommand();
        }
        return;
    }
    if (m_phase != Phase::Receiving) {
        return;
    }
    // A reply's silence counts from its last byte, and no earlier than its send.
    const qint64 quietFor = now() - std::max(m_lastByte.value_or(m_sentAt), m_sentAt);
    if (quietFor < m_timeoutMs) {
        m_silence.start(static_cast<int>(m_timeoutMs - quietFor));
    } else {
        timeOut({});
    }
}

void ProbeLink::onLimitTimer() {
    if (m_phase == Phase::Settling) {
        timeOut(busyLineText(m_settleLimitMs));
    } else if (m_phase == Phase::Receiving) {
        timeOut(replyLimitText(m_replyLimitMs));
    }
}

void ProbeLink::onErrorOccurred(QSerialPort::SerialPortError error) {
    // Refused modem-line requests and the like are expected on some devices; only a line
    // that stops working is worth telling.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError &&
        error != QSerialPort::WriteError) {
        return;
    }
    const QString reason = m_port.errorString();
    m_port.clearError();
    if (!m_port.isOpen()) {
        return; // closed since; what is left to tell has been told
    }
    // A hung-up line reads as its end, which the port may report as a read error with
    // whatever reason an earlier call left behind.
    if (error == QSerialPort::ResourceError || lineHungUp()) {
        // The device is gone (unplugged, or the peer hung up): the port keeps signalling it,
        // so it is closed. A waiting command ends PortLost, which its caller tells; with none
        // waiting, it is told here. "Conectar" opens it anew.
        m_portLost = true;
        const bool waiting = m_done && !m_ending;
        closePort();
        if (waiting) {
            endWait(WaitResult::PortLost);
        } else {
            emit portError(QString::fromStdString(DeviceGone::deviceGoneText(toUtf8(m_device))));
        }
        emit portLost();
        return;
    }
    if (!m_lineErrorReported) {
        m_lineErrorReported = true;
        emit portError(QStringLiteral("Error en el puerto %1: %2").arg(m_device, reason));
    }
}

bool ProbeLink::lineHungUp() const {
    pollfd line{};
    line.fd = m_port.handle();
    line.events = POLLIN;
    return line.fd >= 0 && poll(&line, 1, 0) == 1 && (line.revents & (POLLHUP | POLLERR)) != 0;
}

std::optional<bool> ProbeLink::clearToSend() {
    const QSerialPort::PinoutSignals lines = m_port.pinoutSignals();
    if (m_port.error() != QSerialPort::NoError) {
        m_port.clearError();
        return std::nullopt;
    }
    return lines.testFlag(QSerialPort::ClearToSendSignal);
}

void ProbeLink::writeTraceFile() {
    // A trace kept in the user's state folder may be the first thing written there.
    QDir().mkpath(QFileInfo(m_traceFileName).absolutePath());
    try {
        std::string text = formatTrace(m_trace.entries());
        if (!m_traceEnding.empty()) {
            text += m_traceEnding + "\r\n";
        }
        files::writeOwnFile(QFile::encodeName(m_traceFileName).toStdString(), text);
    } catch (const files::WriteError& e) {
        emit traceNotWritten(QStringLiteral("No se puede escribir el fichero de traza %1: %2")
                                 .arg(m_traceFileName, QString::fromStdString(e.reason())));
    }
}

} // namespace probe
