#include "probe/serial_trace.h"

namespace probe {

namespace {

constexpr std::size_t kTraceColumns = 78;
constexpr const char* kLineEnd = "\r\n";

std::string traceToken(char c) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (code >= 32 && code <= 126) {
        return std::string(1, c);
    }
    return "[" + std::to_string(code) + "]";
}

} // namespace

void SerialTrace::record(TraceDirection direction, const char* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const TraceEntry entry{direction, data[i]};
        if (m_entries.size() < kCapacity) {
            m_entries.push_back(entry);
        } else {
            m_entries[m_next] = entry;
            m_next = (m_next + 1) % kCapacity;
        }
    }
}

void SerialTrace::clear() {
    m_entries.clear();
    m_next = 0;
}

std::vector<TraceEntry> SerialTrace::entries() const {
    std::vector<TraceEntry> ordered;
    ordered.reserve(m_entries.size());
    ordered.insert(ordered.end(), m_entries.begin() + static_cast<std::ptrdiff_t>(m_next),
                   m_entries.end());
    ordered.insert(ordered.end(), m_entries.begin(),
                   m_entries.begin() + static_cast<std::ptrdiff_t>(m_next));
    return ordered;
}

std::string formatTrace(const std::vector<TraceEntry>& entries) {
    std::string text;
    std::size_t column = 0;
    bool first = true;
    TraceDirection current = TraceDirection::Transmit;
    for (const TraceEntry& entry : entries) {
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
