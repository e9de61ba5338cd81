#pragma once

#include "probe/command_error.h"
#include "probe/device_lock.h"
#include "probe/reply_framer.h"
#include "probe/serial_trace.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace probe {

// The serial line to the probe: one command at a time, its reply framed as it arrives, the
// reply time-outs and the traffic trace written when the port closes. What the window shows of
// the line, its lights and the reply's progress, is a LinkMonitor watching the link.
// Nothing here blocks: a command is started with a completion, and its wait runs on the event
// loop, driven by the port's readyRead and the link's timers.
//
// The line is a stream shared with a probe that may still be answering an earlier command, so
// bytes are read as part of a reply only between the send of a command and the end of its
// reply. Anything else is written to the trace and dropped: input waiting when a command is
// sent, bytes after a reply's end mark, the tail of a reply that timed out. After a time-out,
// an aborted wait or on a freshly opened port, the next command waits for the line to fall
// quiet first, but only while bytes are still arriving: a silent line is only looked at for a
// moment after the opening (kLookMs).
class ProbeLink : public QObject {
    Q_OBJECT

public:
    // PortLost: the device went away during the wait; the port is closed.
    enum class WaitResult { Done, TimedOut, Aborted, PortLost };

    // A reply ends as unanswered after this long without a single byte, before its first one
    // or in its middle: a full table takes about 11 s on the wire, but never pauses.
    static constexpr int kDefaultTimeoutMs = 5000;
    // One command's wait ends here even while the probe keeps sending: about five full tables.
    static constexpr int kDefaultReplyLimitMs = 60000;
    // How long the line must stay quiet before a command that follows a time-out, an aborted
    // wait or the opening of the port, once bytes were seen arriving...
    static constexpr int kQuietMs = 200;
    // ...and how long it may take to get there (more than a full table's tail) before the
    // command is given up unsent.
    static constexpr int kDefaultSettleLimitMs = 15000;
    // How long a freshly opened port on which nothing was waiting is watched before its first
    // command goes out: ten character times at 19200 baud (10 bits each, 0.52 ms), in whole
    // milliseconds. A probe still sending an old reply sends its characters back to back, and
    // a port hands them over within a few character times: a UART's receive FIFO once it holds
    // its usual trigger level of 8 (4.2 ms) or after four character times without a new one,
    // a USB adapter after its latency timer, 1 ms on most (one set longer may hide a stream
    // from the look). So a busy line shows bytes within the look, and the quiet wait follows;
    // a probe that is not sending shows none, and the command goes out after this look instead
    // of a quiet wait a script would pay at every start.
    static constexpr int kLookMs = 5;

    explicit ProbeLink(QObject* parent = nullptr);
    // Closes the port if it is open, which writes the trace file.
    ~ProbeLink() override;

    // Opens device at 19200 baud, 8N1, no flow control, DTR and RTS raised, and discards (into
    // the trace) whatever was waiting in it. Does nothing when the port is already open.
    // Throws PortError naming the device and the reason; for a device whose permissions deny
    // this user, in plain words with the usual fix; for a device another program holds, by
    // whatever name, saying so (and which, when the system tells), before anything is changed
    // on it. The device stays locked (DeviceLock) until the port closes.
    void open(const QString& device);
    bool isOpen() const;
    // The device given to the last open().
    QString device() const { return m_device; }
    // Ends any wait (Aborted), writes the trace file and closes the port.
    void close();

    // Where close() writes the trace, making its folder when missing; "Quonstrel.trc" in the
    // working folder unless set.
    void setTraceFileName(const QString& fileName) { m_traceFileName = fileName; }
    // A line the trace file ends with when the port closes, after what crossed the line (why
    // the run ended early, say); none by default.
    void setTraceEnding(const std::string& line) { m_traceEnding = line; }
    QString traceFileName() const { return m_traceFileName; }

    // The silence that ends a wait as unanswered.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    int timeoutMs() const { return m_timeoutMs; }
    // The whole time one reply may take, counted from the send.
    void setReplyLimitMs(int ms) { m_replyLimitMs = ms; }
    int replyLimitMs() const { return m_replyLimitMs; }
    // The whole time the line may take to fall quiet before a command.
    void setSettleLimitMs(int ms) { m_settleLimitMs = ms; }
    int settleLimitMs() const { return m_settleLimitMs; }

    // Milliseconds from any fixed point, never going back.
    using Clock = std::function<qint64()>;
    // The link's clock now, and when the last byte arrived (none since the port was opened).
    qint64 now() const { return m_testClock ? m_testClock() : m_clock.elapsed(); }
    std::optional<qint64> lastByteAt() const { return m_lastByte; }
    // Bytes written but not yet sent by the port.
    qint64 bytesToWrite() const { return m_port.bytesToWrite(); }
    // Whether the device raises CTS; none when it cannot tell its modem lines (the port's
    // error is then cleared, so it reads as no failure of the line).
    std::optional<bool> clearToSend();
    // The clock the link's rules read the times of bytes, sends and the opening by, for tests;
    // a monotonic one started with the link unless set. Its timers still run in real time and
    // read the clock again when they fire. Set it before open().
    void setClock(Clock clock) { m_testClock = std::move(clock); }

    // How a command's wait ended, and the PortError of a command held back for a quiet line
    // that could not be written then (result is TimedOut with it, and the command was not
    // sent). Called once, from the event loop.
    using Completion = std::function<void(WaitResult result, const CommandFailure& error)>;

    // Starts a command: discards the input waiting in the port (into the trace), clears the
    // reply state and writes text as it is, or holds it back when the last reply may still be
    // on the line: until it has been quiet for kQuietMs when bytes arrived within that time,
    // and on a port opened less than kLookMs ago, until then. The wait then runs on the event
    // loop until the end mark "^" is read (Done), the line is silent for timeoutMs() or the reply
    // outlasts replyLimitMs() (TimedOut), abortWait() (Aborted), the device goes away
    // (PortLost), or the reply outgrows ReplyFramer::kMaxReplyLength (Done, with
    // replyOverflowed()), whichever comes first; a held-back command that is not sent within
    // settleLimitMs() ends it TimedOut. Then done is called from the event loop, never inside
    // this call, abortWait() or close(), and not at all once context (its owner, not null) is
    // gone. Throws PortError (done is then never called) when the port is not open, a command
    // is under way or the write fails; DeviceGone when the device went away.
    void send(const QByteArray& text, QObject* context, Completion done);
    // Ends the current wait at once with Aborted; does nothing when no wait runs.
    void abortWait();
    // A command is under way: from send() until its completion has been called.
    bool isWaiting() const { return m_done != nullptr || m_ending; }

    // The reply state since the last send; its completion reads it.
    const std::vector<std::string>& replyLines() const { return m_framer.lines(); }
    bool replyEnded() const { return m_framer.endMarkSeen(); }
    bool timedOut() const { return m_timedOut; }
    // Frames dropped for being longer than ReplyFramer::kMaxFrameLength since the last
    // send.
    int droppedFrames() const { return m_framer.droppedFrames(); }
    // The reply since the last send outgrew ReplyFramer::kMaxReplyLength: its wait
    // ended there, what it held is no reply, and the rest of it is traced and dropped.
    bool replyOverflowed() const { return m_framer.overflowed(); }

    const SerialTrace& trace() const { return m_trace; }

signals:
    // The port was opened, or closed (the trace written); as they happen, for a LinkMonitor.
    void opened();
    void closed();
    // Bytes arrived on the line (lastByteAt() is their time), read as a reply or not.
    void bytesArrived();
    // A command's text went to the port.
    void commandWritten();
    // replyLines() has grown.
    void replyGrew();
    // A command was sent (or held back), and its wait began.
    void waitStarted();
    // The wait ended; its completion follows from the event loop.
    void waitFinished();
    // The first frame of this command's reply that was too long was dropped; emitted once
    // per command however many follow.
    void oversizeFrameDropped();
    // A wait ended as unanswered because the line would not stop: the reply outlasted
    // replyLimitMs(), or the line never fell quiet within settleLimitMs(). Emitted before the
    // wait ends TimedOut. UTF-8 text for the log.
    void waitOverrun(const QString& message);
    // The port failed while open (once per open), or the device went away while no command
    // waited. UTF-8 text for the log.
    void portError(const QString& message);
    // The device went away (unplugged, or the peer hung up): the port is closed
    // (connectedChanged(false), trace written), a waiting command ends PortLost and a later
    // one throws DeviceGone. open() works again once the device is back.
    void portLost();
    // The trace file could not be written: the file and the system's reason, for the log.
    void traceNotWritten(const QString& message);

private:
    // Between commands nothing is read as a reply; a held-back command waits for quiet; a
    // sent one reads its reply.
    enum class Phase { Idle, Settling, Receiving };

    void onReadyRead();
    void onSilenceTimer();
    void onLimitTimer();
    void onErrorOccurred(QSerialPort::SerialPortError error);
    // The device has hung up: the line is at its end for good.
    bool lineHungUp() const;
    void closePort();
    // After open failed on the port's lock file: opens the port when that file is stale.
    bool openPastStaleLockFile(const std::string& portName);
    // Throws the PortError that says why the port did not open.
    [[noreturn]] void throwOpenFailure(const QString& device, const std::string& portName);
    void throwIfClosed() const;
    void writeTraceFile();
    void discardWaitingInput();
    // The one place that decides whether a command goes out now or waits for a quiet line.
    void writeOrHoldCommand();
    // How long a command must still be held back for the line (0: it may go out now).
    qint64 holdMs() const;
    void writeCommand();
    void writeHeldCommand();
    void endReply();
    void endOverflowedReply();
    void timeOut(const std::string& notice);
    // Ends the running wait: reads no more reply and posts the completion with result (or
    // with error).
    void endWait(WaitResult result, CommandFailure error = {});
    void deliverEnd();

    DeviceLock m_deviceLock;
    QSerialPort m_port;
    ReplyFramer m_framer;
    SerialTrace m_trace;
    // The silence time-out while receiving, the quiet wait while settling; each re-armed only
    // when it fires, from the time of the last byte, so a streaming line costs no timer work.
    QTimer m_silence;
    // The whole bound of the phase: replyLimitMs() or settleLimitMs().
    QTimer m_limit;
    QElapsedTimer m_clock;
    Clock m_testClock;
    QString m_device;
    QString m_traceFileName = QStringLiteral("Quonstrel.trc");
    std::string m_traceEnding;
    QByteArray m_command;
    // The running command's completion and its context, until its wait ends; then how it
    // ended, until the completion has been called.
    Completion m_done;
    QPointer<QObject> m_context;
    WaitResult m_endResult = WaitResult::Done;
    CommandFailure m_endError;
    bool m_ending = false;
    Phase m_phase = Phase::Idle;
    int m_timeoutMs = kDefaultTimeoutMs;
    int m_replyLimitMs = kDefaultReplyLimitMs;
    int m_settleLimitMs = kDefaultSettleLimitMs;
    // When the port was opened and the command written, and when the last byte arrived, none
    // since the port was opened (ms on m_clock).
    qint64 m_openedAt = 0;
    qint64 m_sentAt = 0;
    std::optional<qint64> m_lastByte;
    // The last reply did not end with its end mark, so its tail may still be on the line.
    bool m_mustSettle = true;
    bool m_timedOut = false;
    bool m_lineErrorReported = false;
    bool m_portLost = false;
};

} // namespace probe
