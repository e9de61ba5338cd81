#include "probe/link_monitor.h"

#include "probe/probe_link.h"

namespace probe {

LinkMonitor::LinkMonitor(ProbeLink& link, QObject* parent) : QObject(parent), m_link(link) {
    for (QTimer* timer : {&m_rxOff, &m_progress}) {
        timer->setSingleShot(true);
    }
    // A coarse timer may fire up to 5 % early, and the count would then be shown more often
    // than every interval over a long reply.
    m_progress.setTimerType(Qt::PreciseTimer);
    m_txPoll.setInterval(kPollMs);
    m_ctsPoll.setInterval(kPollMs);
    connect(&m_rxOff, &QTimer::timeout, this, &LinkMonitor::onRxOff);
    connect(&m_progress, &QTimer::timeout, this, &LinkMonitor::onProgressTimer);
    connect(&m_txPoll, &QTimer::timeout, this, &LinkMonitor::pollTx);
    connect(&m_ctsPoll, &QTimer::timeout, this, &LinkMonitor::pollCts);
    connect(&link, &ProbeLink::opened, this, &LinkMonitor::opened);
    connect(&link, &ProbeLink::closed, this, &LinkMonitor::closed);
    connect(&link, &ProbeLink::bytesArrived, this, &LinkMonitor::bytesArrived);
    connect(&link, &ProbeLink::commandWritten, this, &LinkMonitor::commandWritten);
    connect(&link, &ProbeLink::replyGrew, this, &LinkMonitor::replyGrew);
    connect(&link, &ProbeLink::waitStarted, this, [this] {
        m_progress.stop();
        m_progressPending = false;
    });
    connect(&link, &ProbeLink::waitFinished, this, &LinkMonitor::flushProgress);
}

void LinkMonitor::opened() {
    emit connectedChanged(true);
    pollCts();
    m_ctsPoll.start();
}

// The port is closed: every light goes out; a count still pending waits for the wait's end.
void LinkMonitor::closed() {
    for (QTimer* timer : {&m_rxOff, &m_progress, &m_txPoll, &m_ctsPoll}) {
        timer->stop();
    }
    setRx(false);
    setTx(false);
    setCts(false);
    emit connectedChanged(false);
}

void LinkMonitor::bytesArrived() {
    setRx(true);
    if (!m_rxOff.isActive()) {
        m_rxOff.start(kProgressIntervalMs);
    }
}

void LinkMonitor::commandWritten() {
    setTx(true);
    m_txPoll.start();
}

void LinkMonitor::replyGrew() {
    m_progressPending = true;
    if (!m_progress.isActive()) {
        emitProgress();
        m_progress.start(kProgressIntervalMs);
    }
}

void LinkMonitor::flushProgress() {
    m_progress.stop();
    if (m_progressPending) {
        emitProgress();
    }
}

void LinkMonitor::onProgressTimer() {
    if (m_progressPending) {
        emitProgress();
        m_progress.start(kProgressIntervalMs);
    }
}

void LinkMonitor::emitProgress() {
    m_progressPending = false;
    emit framesReceived(static_cast<int>(m_link.replyLines().size()));
}

// The receive light stays lit until the line has been quiet for an interval.
void LinkMonitor::onRxOff() {
    const qint64 quietFor = m_link.now() - m_link.lastByteAt().value_or(0);
    if (quietFor < kProgressIntervalMs) {
        m_rxOff.start(static_cast<int>(kProgressIntervalMs - quietFor));
    } else {
        setRx(false);
    }
}

void LinkMonitor::pollTx() {
    if (m_link.bytesToWrite() == 0) {
        m_txPoll.stop();
        setTx(false);
    }
}

void LinkMonitor::pollCts() {
    const std::optional<bool> clear = m_link.clearToSend();
    if (!clear) {
        // The device cannot report its modem lines: the light stays off.
        m_ctsPoll.stop();
        setCts(false);
        return;
    }
    setCts(*clear);
}

void LinkMonitor::setRx(bool lit) {
    if (lit != m_rxLit) {
        m_rxLit = lit;
        emit rxChanged(lit);
    }
}

void LinkMonitor::setTx(bool lit) {
    if (lit != m_txLit) {
        m_txLit = lit;
        emit txChanged(lit);
    }
}

void LinkMonitor::setCts(bool lit) {
    if (lit != m_ctsLit) {
        m_ctsLit = lit;
        emit ctsChanged(lit);
    }
}

} // namespace probe
