#pragma once

#include <QObject>
#include <QTimer>

namespace probe {

class ProbeLink;

// What the window shows of a ProbeLink, which keeps only the port and the wait: the serial
// monitor's four lights (the port open, CTS, receiving, sending) and the count of reply lines,
// at most every kProgressIntervalMs. Made with the link, before anything else listens to it, so
// a reply's final count comes before the link's waitFinished reaches anyone.
class LinkMonitor : public QObject {
    Q_OBJECT

public:
    // The received-lines count and the receive light change at most this often.
    static constexpr int kProgressIntervalMs = 100;
    // How often the transmit and CTS lights look at the port.
    static constexpr int kPollMs = 275;

    explicit LinkMonitor(ProbeLink& link, QObject* parent = nullptr);

signals:
    void connectedChanged(bool lit);
    void ctsChanged(bool lit);
    void rxChanged(bool lit);
    void txChanged(bool lit);
    // The reply's lines have grown to count: at once for the first ones, then at most every
    // kProgressIntervalMs while the reply arrives, and with the final count before the link's
    // waitFinished.
    void framesReceived(int count);

private:
    void opened();
    void closed();
    void bytesArrived();
    void commandWritten();
    void replyGrew();
    void flushProgress();
    void onRxOff();
    void onProgressTimer();
    void pollTx();
    void pollCts();
    void emitProgress();
    void setRx(bool lit);
    void setTx(bool lit);
    void setCts(bool lit);

    ProbeLink& m_link;
    QTimer m_rxOff;
    QTimer m_progress;
    QTimer m_txPoll;
    QTimer m_ctsPoll;
    bool m_progressPending = false;
    bool m_rxLit = false;
    bool m_txLit = false;
    bool m_ctsLit = false;
};

} // namespace probe
