#pragma once

#include "probe/reply_framer.h"
#include "probe/serial_trace.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <string>
#include <vector>

class QEventLoop;

namespace probe {

// The serial line to the probe: one command at a time, its reply framed as it arrives, the
// reply time-out, the traffic trace written when the port closes, and the line lights.
class ProbeLink : public QObject {
    Q_OBJECT

public:
    enum class WaitResult { Done, TimedOut, Aborted };

    static constexpr int kDefaultTimeoutMs = 5000;

    explicit ProbeLink(QObject* parent = nullptr);
    // Closes the port if it is open, which writes the trace file.
    ~ProbeLink() override;

    // Opens device at 19200 baud, 8N1, no flow control, DTR and RTS raised. Does nothing when
    // the port is already open. Throws PortError naming the device and the reason.
    void open(const QString& device);
    bool isOpen() const;
    // The device given to the last open().
    QString device() const { return m_device; }
    // Ends any wait (Aborted), writes the trace file and closes the port.
    void close();

    // Where close() writes the trace; "Quonstrel.trc" in the working folder unless set.
    void setTraceFileName(const QString& fileName) { m_traceFileName = fileName; }
    QString traceFileName() const { return m_traceFileName; }

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    int timeoutMs() const { return m_timeoutMs; }

    // Clears the reply state and writes text as it is. Throws PortError when the port is not
    // open or a command is already waiting for its reply.
    void SendCommand(const QByteArray& text);
    // Runs the event loop, asleep between events, until the end mark "^" is read (Done), the
    // time-out fires (TimedOut, which wins when both happen in one pass) or abortWait().
    WaitResult WaitForReply();
    // Ends the current wait at once with Aborted; does nothing when no wait runs.
    void abortWait();
    bool isWaiting() const { return m_loop != nullptr; }

    // The reply state since the last SendCommand.
    const std::vector<std::string>& Repositorio() const { return m_framer.Repositorio(); }
    bool ReplyDone() const { return m_framer.ReplyDone(); }
    bool TimedOut() const { return m_timedOut; }
    // Frames dropped for being longer than ReplyFramer::kMaxFrameLength since the last
    // SendCommand.
    int droppedFrames() const { return m_framer.droppedFrames(); }

    const SerialTrace& trace() const { return m_trace; }

signals:
    void connectedChanged(bool lit);
    void ctsChanged(bool lit);
    void rxChanged(bool lit);
    void txChanged(bool lit);
    void waitStarted();
    void waitFinished();
    // Repositorio has grown to count lines.
    void framesReceived(int count);
    // The first frame of this command's reply that was too long was dropped; emitted once
    // per command however many follow.
    void oversizeFrameDropped();
    // The port failed while open (once per open), or the trace file could not be written.
    // A device that went away is closed (connectedChanged(false), trace written) and a
    // waiting command ends TimedOut. UTF-8 text for the log.
    void portError(const QString& message);

private:
    void onReadyRead();
    void onTimerOut();
    void pollTx();
    void onErrorOccurred(QSerialPort::SerialPortError error);
    void pollCts();
    void setRx(bool lit);
    void setTx(bool lit);
    void setCts(bool lit);
    void closePort();
    void writeTraceFile();
    void quitWaitIfOver();

    QSerialPort m_port;
    ReplyFramer m_framer;
    SerialTrace m_trace;
    QTimer m_timerOut;
    QTimer m_rxOff;
    QTimer m_txPoll;
    QTimer m_ctsPoll;
    QEventLoop* m_loop = nullptr;
    QString m_device;
    QString m_traceFileName = QStringLiteral("Quonstrel.trc");
    int m_timeoutMs = kDefaultTimeoutMs;
    bool m_timedOut = false;
    bool m_aborted = false;
    bool m_rxLit = false;
    bool m_txLit = false;
    bool m_ctsLit = false;
    bool m_lineErrorReported = false;
};

} // namespace probe
