#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace probe {

enum class TraceDirection { Transmit, Receive };

struct TraceEntry {
    TraceDirection direction = TraceDirection::Transmit;
    char byte = 0;

    bool operator==(const TraceEntry&) const = default;
};

// The latest characters sent and received on the serial line, each with its direction.
class SerialTrace {
public:
    static constexpr std::size_t kCapacity = 10000;

    void record(TraceDirection direction, const char* data, std::size_t n);
    void record(TraceDirection direction, const std::string& data) {
        record(direction, data.data(), data.size());
    }
    void clear();

    std::size_t size() const { return m_entries.size(); }
    // Oldest first.
    std::vector<TraceEntry> entries() const;

private:
    std::vector<TraceEntry> m_entries;
    // Where the next entry goes once the ring is full; that slot holds the oldest.
    std::size_t m_next = 0;
};

// The trace file's text. Each change of direction starts a new line with the heading
// "Transmit: " or "Receive: ", followed on the same line by that direction's characters:
// codes 32 to 126 as themselves, any other as its decimal code in brackets ("[13]"). A line
// is broken before any character or bracketed code that would take it past 78 columns, and
// the continuation starts at column 1. Lines end with CR LF, the last one included; an empty
// trace gives an empty text.
std::string formatTrace(const std::vector<TraceEntry>& entries);

} // namespace probe
