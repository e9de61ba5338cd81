#include "probe/probe_link.h"

#include "probe/port_error.h"

#include <QEventLoop>
#include <QSaveFile>

namespace probe {

namespace {

constexpr qint32 kBaudRate = 19200;
constexpr qint64 kReadBufferSize = 2048;
// The lights follow the line at the pace of the old 55 ms timer tick; the send buffer and CTS
// are looked at every five ticks.
constexpr int kRxOffDelayMs = 55;
constexpr int kPollMs = 275;

std::string toUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace

ProbeLink::ProbeLink(QObject* parent) : QObject(parent) {
    m_timerOut.setSingleShot(true);
    m_rxOff.setSingleShot(true);
    m_rxOff.setInterval(kRxOffDelayMs);
    m_txPoll.setInterval(kPollMs);
    m_ctsPoll.setInterval(kPollMs);
    connect(&m_port, &QSerialPort::readyRead, this, &ProbeLink::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &ProbeLink::onErrorOccurred);
    connect(&m_timerOut, &QTimer::timeout, this, &ProbeLink::onTimerOut);
    connect(&m_rxOff, &QTimer::timeout, this, [this] { setRx(false); });
    connect(&m_txPoll, &QTimer::timeout, this, &ProbeLink::pollTx);
    connect(&m_ctsPoll, &QTimer::timeout, this, &ProbeLink::pollCts);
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
    if (!m_port.open(QIODevice::ReadWrite)) {
        const QString reason = m_port.errorString();
        m_port.clearError();
        throw PortError(
            toUtf8(QStringLiteral("No se puede abrir el puerto %1: %2").arg(device, reason)));
    }
    // A pseudo-terminal or a plain adapter may refuse the modem lines; the line works anyway.
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
    m_port.clearError();

    m_trace.clear();
    m_lineErrorReported = false;
    emit connectedChanged(true);
    pollCts();
    m_ctsPoll.start();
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
    m_timerOut.stop();
    m_ctsPoll.stop();
    m_txPoll.stop();
    m_rxOff.stop();
    writeTraceFile();
    m_port.close();
    setRx(false);
    setTx(false);
    setCts(false);
    emit connectedChanged(false);
}

void ProbeLink::SendCommand(const QByteArray& text) {
    if (isWaiting()) {
        throw PortError("Ya hay una orden esperando la respuesta de la sonda");
    }
    if (!m_port.isOpen()) {
        throw PortError("El puerto de la sonda no está abierto");
    }
    m_framer.reset();
    m_timedOut = false;
    m_trace.record(TraceDirection::Transmit, text.constData(),
                   static_cast<std::size_t>(text.size()));
    if (m_port.write(text) != text.size()) {
        const QString reason = m_port.errorString();
        m_port.clearError();
        throw PortError(
            toUtf8(QStringLiteral("No se puede escribir en %1: %2").arg(m_device, reason)));
    }
    setTx(true);
    m_txPoll.start();
    // Each command has its full time: no command can start while another one waits.
    m_timerOut.start(m_timeoutMs);
}

ProbeLink::WaitResult ProbeLink::WaitForReply() {
    if (isWaiting()) {
        throw PortError("Ya hay una orden esperando la respuesta de la sonda");
    }
    m_aborted = false;
    emit waitStarted();
    if (!m_framer.ReplyDone() && !m_timedOut) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }
    emit waitFinished();
    if (m_aborted) {
        return WaitResult::Aborted;
    }
    return m_timedOut ? WaitResult::TimedOut : WaitResult::Done;
}

void ProbeLink::abortWait() {
    if (!isWaiting()) {
        return;
    }
    m_aborted = true;
    m_timerOut.stop();
    m_loop->quit();
}

void ProbeLink::onReadyRead() {
    const QByteArray data = m_port.readAll();
    if (data.isEmpty()) {
        return;
    }
    setRx(true);
    m_rxOff.start();
    m_trace.record(TraceDirection::Receive, data.constData(),
                   static_cast<std::size_t>(data.size()));

    const std::size_t linesBefore = m_framer.Repositorio().size();
    const int droppedBefore = m_framer.droppedFrames();
    m_framer.feed(data.constData(), static_cast<std::size_t>(data.size()));
    if (m_framer.ReplyDone()) {
        m_timerOut.stop();
    }
    if (m_framer.Repositorio().size() != linesBefore) {
        emit framesReceived(static_cast<int>(m_framer.Repositorio().size()));
    }
    if (droppedBefore == 0 && m_framer.droppedFrames() > 0) {
        emit oversizeFrameDropped();
    }
    quitWaitIfOver();
}

void ProbeLink::onTimerOut() {
    m_timedOut = true;
    quitWaitIfOver();
}

void ProbeLink::quitWaitIfOver() {
    if (m_loop && (m_framer.ReplyDone() || m_timedOut)) {
        m_loop->quit();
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
    if (!m_lineErrorReported) {
        m_lineErrorReported = true;
        emit portError(QStringLiteral("Error en el puerto %1: %2").arg(m_device, reason));
    }
    if (error == QSerialPort::ResourceError) {
        // The device is gone (unplugged, or the peer hung up): the port keeps signalling it,
        // so it is closed, and a waiting command ends as unanswered. "Conectar" opens it anew.
        m_timerOut.stop();
        m_timedOut = true;
        closePort();
        quitWaitIfOver();
    }
}

void ProbeLink::pollTx() {
    if (m_port.bytesToWrite() == 0) {
        m_txPoll.stop();
        setTx(false);
    }
}

void ProbeLink::pollCts() {
    const QSerialPort::PinoutSignals lines = m_port.pinoutSignals();
    if (m_port.error() != QSerialPort::NoError) {
        // The device cannot report its modem lines: the light stays off.
        m_port.clearError();
        m_ctsPoll.stop();
        setCts(false);
        return;
    }
    setCts(lines.testFlag(QSerialPort::ClearToSendSignal));
}

void ProbeLink::setRx(bool lit) {
    if (lit != m_rxLit) {
        m_rxLit = lit;
        emit rxChanged(lit);
    }
}

void ProbeLink::setTx(bool lit) {
    if (lit != m_txLit) {
        m_txLit = lit;
        emit txChanged(lit);
    }
}

void ProbeLink::setCts(bool lit) {
    if (lit != m_ctsLit) {
        m_ctsLit = lit;
        emit ctsChanged(lit);
    }
}

void ProbeLink::writeTraceFile() {
    const std::string text = formatTrace(m_trace.entries());
    QSaveFile file(m_traceFileName);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        emit portError(QStringLiteral("No se puede escribir el fichero de traza %1: %2")
                           .arg(m_traceFileName, file.errorString()));
    }
}

} // namespace probe
