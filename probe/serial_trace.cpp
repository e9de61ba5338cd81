/*
 * Keeps the latest serial characters in a ring and turns them into the text of a trace. record()
 * feeds append(), which fills the ring and, beside it, a copy of the current exchange's first
 * entries. replyOverran() rebuilds the ring from that copy and switches record() to counting
 * received characters, until the next transmitted one turns the count into an entry. formatTrace()
 * works on the ordered list that entries() returns.
 */
#include "probe/serial_trace.h"

#include <optional>

namespace probe {

namespace {

constexpr std::size_t kTraceColumns = 78;
constexpr const char* kLineEnd = "\r\n";

std::string traceToken(char c) {
    // Where char is signed, byte 0xF3 would be negative; the cast makes it 243, written "[243]".
    const unsigned char code = static_cast<unsigned char>(c);
    if (code >= 32 && code <= 126) {
        return std::string(1, c);
    }
    return "[" + std::to_string(code) + "]";
}

} // namespace

void SerialTrace::record(TraceDirection direction, const char* data, std::size_t n) {
    if (n == 0) {
        return;
    }
    if (m_overran) {
        if (direction == TraceDirection::Receive) {
            m_leftOut += n;
            return;
        }
        // The count becomes an entry before the new exchange's start is noted below, so it stays
        // with the exchange it belongs to.
        if (m_leftOut > 0) {
            append(TraceEntry{TraceDirection::Receive, 0, m_leftOut});
        }
        m_overran = false;
        m_leftOut = 0;
    }
    const bool sending = direction == TraceDirection::Transmit;
    // Only a turn from receiving to sending begins an exchange, so a command recorded in several
    // pieces stays one.
    if (sending && !m_sending) {
        m_exchangeBegan = m_appended;
        m_exchangeStart.clear();
    }
    m_sending = sending;
    for (std::size_t i = 0; i < n; ++i) {
        append(TraceEntry{direction, data[i]});
    }
}

void SerialTrace::append(const TraceEntry& entry) {
    if (m_entries.size() < kCapacity) {
        m_entries.push_back(entry);
    } else {
        m_entries[m_next] = entry;
        m_next = (m_next + 1) % kCapacity;
    }
    ++m_appended;
    if (m_exchangeStart.size() < kOverrunStartKept) {
        m_exchangeStart.push_back(entry);
    }
}

void SerialTrace::replyOverran() {
    if (m_overran) {
        return;
    }
    // m_appended goes on counting when the ring overwrites entries, so this length holds even if
    // the exchange's start is gone from the ring.
    const std::size_t exchangeLength = m_appended - m_exchangeBegan;
    std::vector<TraceEntry> kept;
    // What came before the exchange, if the ring still holds all of the exchange.
    if (exchangeLength <= m_entries.size()) {
        kept = entries();
        kept.resize(kept.size() - exchangeLength);
    }
    // With a full ring of 10000 and an exchange of 9000, 1000 older entries stay, 4000 of the
    // exchange follow and 5000 are counted as left out. An exchange of 12000 has pushed out
    // everything older: 4000 stay and 8000 are counted.
    kept.insert(kept.end(), m_exchangeStart.begin(), m_exchangeStart.end());
    m_entries = std::move(kept);
    m_next = 0;
    m_leftOut = exchangeLength - m_exchangeStart.size();
    m_overran = true;
}

void SerialTrace::clear() {
    m_entries.clear();
    m_next = 0;
    m_appended = 0;
    m_exchangeBegan = 0;
    m_exchangeStart.clear();
    m_sending = false;
    m_overran = false;
    m_leftOut = 0;
}

std::vector<TraceEntry> SerialTrace::entries() const {
    std::vector<TraceEntry> ordered;
    ordered.reserve(m_entries.size() + 1);
    // The oldest entries run from m_next to the end, the newer ones from the front up to it. Until
    // the ring is full m_next is 0 and the second range is empty.
    ordered.insert(ordered.end(), m_entries.begin() + static_cast<std::ptrdiff_t>(m_next),
                   m_entries.end());
    ordered.insert(ordered.end(), m_entries.begin(),
                   m_entries.begin() + static_cast<std::ptrdiff_t>(m_next));
    if (m_overran && m_leftOut > 0) {
        ordered.push_back(TraceEntry{TraceDirection::Receive, 0, m_leftOut});
    }
    return ordered;
}

std::string formatTrace(const std::vector<TraceEntry>& entries) {
    std::string text;
    std::size_t column = 0;
    bool first = true;
    // No heading is open after a note.
    std::optional<TraceDirection> current;
    for (const TraceEntry& entry : entries) {
        if (entry.leftOut > 0) {
            if (!first) {
                text += kLineEnd;
            }
            text += "[... " + std::to_string(entry.leftOut) + " caracteres recibidos sin guardar]";
            first = false;
            current.reset();
            continue;
        }
        if (first || entry.direction != current) {
            if (!first) {
                text += kLineEnd;
            }
            const char* heading =
                entry.direction == TraceDirection::Transmit ? "Transmit: " : "Receive: ";
            text += heading;
            column = std::char_traits<char>::length(heading);
            current = entry.direction;
            first = false;
        }
        const std::string token = traceToken(entry.byte);
        // A token is never split: at column 75 "[13]" would reach 79, so it moves whole to the
        // next line. After "Transmit: " (10 columns) 68 plain characters fit.
        if (column + token.size() > kTraceColumns) {
            text += kLineEnd;
            column = 0;
        }
        text += token;
        column += token.size();
    }
    if (!first) {
        text += kLineEnd;
    }
    return text;
}

} // namespace probe
