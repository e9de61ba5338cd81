#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace probe {

enum class TraceDirection { Transmit, Receive };

struct TraceEntry {
    TraceDirection direction = TraceDirection::Transmit;
    char byte = 0;
    // Not 0: no character but a note that this many received characters were left out here.
    std::size_t leftOut = 0;

    bool operator==(const TraceEntry&) const = default;
};

// The latest characters sent and received on the serial line, each with its direction.
//
// An exchange is a command sent and what is received until the next one. When a reply overruns
// its bound, the start of its exchange is what tells what happened, and the flood after it
// would push that out of the ring: so the trace then keeps the start and counts the rest.
class SerialTrace {
public:
    static constexpr std::size_t kCapacity = 10000;
    // Of an exchange whose reply overran, the characters kept from its command on.
    static constexpr std::size_t kOverrunStartKept = 4000;

    void record(TraceDirection direction, const char* data, std::size_t n);
    void record(TraceDirection direction, const std::string& data) {
        record(direction, data.data(), data.size());
    }
    void clear();

    // The reply being received overran its bound. The trace goes back to what it held before
    // this exchange, then the exchange's first kOverrunStartKept characters; from now until the
    // next command sent, received characters are only counted. One entry with leftOut says
    // how many characters of the exchange were left out, where they would have been.
    void replyOverran();

    std::size_t size() const { return m_entries.size(); }
    // Received characters counted but not kept since the last replyOverran(), until the next
    // command.
    std::size_t leftOut() const { return m_overran ? m_leftOut : 0; }
    // Oldest first; the count of what an overrun reply left out last, until the next command.
    std::vector<TraceEntry> entries() const;

private:
    void append(const TraceEntry& entry);

    std::vector<TraceEntry> m_entries;
    // Where the next entry goes once the ring is full; that slot holds the oldest.
    std::size_t m_next = 0;
    // Entries appended since clear(), and how many there were when this exchange began.
    std::size_t m_appended = 0;
    std::size_t m_exchangeBegan = 0;
    // The first kOverrunStartKept entries of this exchange.
    std::vector<TraceEntry> m_exchangeStart;
    bool m_sending = false;
    // Since replyOverran(): received characters are counted in m_leftOut, not kept.
    bool m_overran = false;
    std::size_t m_leftOut = 0;
};

// The trace file's text. Each change of direction starts a new line with the heading
// "Transmit: " or "Receive: ", followed on the same line by that direction's characters:
// codes 32 to 126 as themselves, any other as its decimal code in brackets ("[13]"). A line
// is broken before any character or bracketed code that would take it past 78 columns, and
// the continuation starts at column 1. An entry with leftOut is a line of its own,
// "[... 1234 caracteres recibidos sin guardar]", and a heading follows it. Lines end with
// CR LF, the last one included; an empty trace gives an empty text.
std::string formatTrace(const std::vector<TraceEntry>& entries);

} // namespace probe
