/*
 * Turns replies into timed pieces and hands them out from the front. push places each reply behind
 * the queued ones, schedule works out the times, and the caller alternates due and consume as
 * bytes are written. m_free carries the end of the schedule from one reply to the next.
 */
#include "tools/probe-sim/output_queue.h"

#include <algorithm>

namespace probesim {

void OutputQueue::push(const Reply& reply, Clock::time_point now) {
    if (m_repeated) {
        return;
    }
    // An idle line starts the reply now; a busy one starts it when the line is free.
    Clock::time_point at = std::max(now, m_free);
    for (const ReplyChunk& chunk : reply.chunks) {
        schedule(chunk, at);
    }
    if (reply.hangUp) {
        at += kHangUpDelay;
        m_pieces.push_back({{}, at, true});
    }
    m_free = at;
    m_repeated = reply.repeated;
    // Normally consume starts the repetition on emptying the queue; with nothing queued it would
    // never be called.
    if (m_repeated && m_pieces.empty()) {
        schedule(*m_repeated, m_free);
    }
}

void OutputQueue::schedule(const ReplyChunk& chunk, Clock::time_point& at) {
    at += std::chrono::milliseconds(chunk.pauseMs);
    if (m_charsPerSecond <= 0) {
        if (!chunk.bytes.empty()) {
            m_pieces.push_back({chunk.bytes, at, false});
        }
        return;
    }
    for (std::size_t start = 0; start < chunk.bytes.size(); start += kPacedPiece) {
        std::string piece = chunk.bytes.substr(start, kPacedPiece);
        // A full piece of 8 characters at 1920 per second holds the line for about 4.17 ms.
        const auto duration = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(piece.size()) / m_charsPerSecond));
        m_pieces.push_back({std::move(piece), at, false});
        at += duration;
    }
}

std::string_view OutputQueue::due(Clock::time_point now) const {
    // A hang-up piece has no bytes to write; it stays at the front for hangUpDue to report.
    if (m_pieces.empty() || m_pieces.front().hangUp || m_pieces.front().at > now) {
        return {};
    }
    return m_pieces.front().bytes;
}

void OutputQueue::consume(std::size_t count) {
    if (m_pieces.empty() || m_pieces.front().hangUp) {
        return;
    }
    std::string& bytes = m_pieces.front().bytes;
    bytes.erase(0, std::min(count, bytes.size()));
    if (bytes.empty()) {
        m_pieces.pop_front();
    }
    // One round is queued at a time, so an endless reply never grows the queue.
    if (m_pieces.empty() && m_repeated) {
        schedule(*m_repeated, m_free);
    }
}

bool OutputQueue::hangUpDue(Clock::time_point now) const {
    return !m_pieces.empty() && m_pieces.front().hangUp && m_pieces.front().at <= now;
}

std::optional<OutputQueue::Clock::time_point> OutputQueue::nextTime() const {
    if (m_pieces.empty()) {
        return std::nullopt;
    }
    return m_pieces.front().at;
}

} // namespace probesim
