#pragma once

#include <QSocketNotifier>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// The probe's end of a real pseudo-terminal: the link opens slavePath() with QSerialPort,
// and the peer answers from the same event loop, byte by byte, through a responder.
class PtyPeer {
public:
    // Given each byte the link sends; returns the bytes to write back (possibly none).
    using Responder = std::function<std::string(char)>;

    PtyPeer();
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    QString slavePath() const { return m_slavePath; }
    void setResponder(Responder responder) { m_responder = std::move(responder); }
    void write(const std::string& bytes);
    // From another thread, writes unit again and again as fast as the link takes it, until
    // stopFlood() (or the peer's end).
    void startFlood(std::string unit);
    void stopFlood();
    // Every byte received from the link so far, after reading what is waiting.
    std::string received();
    // Waits, without running the event loop, until bytes written by the peer can be read on
    // the link's side (the pseudo-terminal hands them over a moment after the write). False
    // when they are still not there after timeoutMs, a safety net only.
    bool waitUntilLinkCanRead(int timeoutMs = 5000) const;

private:
    void readAvailable();

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    std::unique_ptr<QSocketNotifier> m_notifier;
    Responder m_responder;
    std::string m_received;
    std::thread m_flood;
    std::atomic<bool> m_flooding{false};
};
