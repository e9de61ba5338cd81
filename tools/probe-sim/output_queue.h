#pragma once

#include "tools/probe-sim/reply.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace probesim {

// Replies waiting to be written, each piece with the time it may go out. Unpaced, a chunk goes
// out as soon as its pause is over; paced, chunks are cut into small pieces spaced at the
// line's character rate. Time is passed in, so the schedule can be checked without waiting.
class OutputQueue {
public:
    using Clock = std::chrono::steady_clock;

    // 19200 baud with 8N1 framing: ten bits per character.
    static constexpr int kLineCharsPerSecond = 1920;
    static constexpr std::size_t kPacedPiece = 8;

    // A hang-up waits this long after the last byte, so the bytes reach the reader before the
    // line drops (closing a pseudo-terminal discards what is still unread).
    static constexpr std::chrono::milliseconds kHangUpDelay{100};

    // charsPerSecond 0 writes unpaced.
    explicit OutputQueue(int charsPerSecond = 0) : m_charsPerSecond(charsPerSecond) {}

    // Queues the reply after what is queued; ignored once a repeated chunk holds the line.
    void push(const Reply& reply, Clock::time_point now);

    bool empty() const { return m_pieces.empty(); }

    // The bytes that may be written at now: what is left of the front piece once its time has
    // come, else nothing.
    std::string_view due(Clock::time_point now) const;

    // Drops count written bytes from the front piece; when that empties the queue of a reply
    // with a repeated chunk, queues the chunk again.
    void consume(std::size_t count);

    // True when a hang-up is at the front and its time has come.
    bool hangUpDue(Clock::time_point now) const;

    // When the front piece falls due; nullopt when the queue is empty.
    std::optional<Clock::time_point> nextTime() const;

private:
    struct Piece {
        std::string bytes;
        Clock::time_point at;
        bool hangUp = false;
    };

    // Queues chunk's bytes from at (after its pause), cut into paced pieces; at moves on to
    // when the line is free again.
    void schedule(const ReplyChunk& chunk, Clock::time_point& at);

    int m_charsPerSecond = 0;
    std::deque<Piece> m_pieces;
    std::optional<ReplyChunk> m_repeated;
    Clock::time_point m_free{}; // when the line is free after what is queued
};

} // namespace probesim
