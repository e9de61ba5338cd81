#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace probe {

// The reply state of one command: assembles "{"…"}" frames into lines and notices the
// end mark "^". Every byte of the reply fed is handled, so a reply that arrives in one piece is
// complete as soon as it is fed. Bytes are kept as received (Windows-1252).
class ReplyFramer {
public:
    // A frame longer than this (braces included) is dropped, so memory stays bounded.
    static constexpr std::size_t kMaxFrameLength = 4096;

    // Clears everything for a new command.
    void reset();

    // Returns how many bytes belong to the reply. The reply ends after its "^", or when that
    // "^" came inside a frame, after the "}" closing it; bytes from there on belong to no
    // reply and are not read.
    std::size_t feed(const char* data, std::size_t n);
    std::size_t feed(const std::string& data) { return feed(data.data(), data.size()); }

    // The end mark has been read and no frame is open: nothing more belongs to this reply.
    bool ended() const { return m_endMarkSeen && !m_inFrame; }

    bool inFrame() const { return m_inFrame; }
    bool endMarkSeen() const { return m_endMarkSeen; }
    const std::string& pendingFrame() const { return m_pendingFrame; }
    const std::vector<std::string>& lines() const { return m_lines; }

    // Frames dropped for being too long since the last reset.
    int droppedFrames() const { return m_droppedFrames; }

private:
    bool m_inFrame = false;
    bool m_endMarkSeen = false;
    // The open frame has outgrown kMaxFrameLength: its bytes are skipped up to its "}".
    bool m_discarding = false;
    std::string m_pendingFrame;
    std::vector<std::string> m_lines;
    int m_droppedFrames = 0;
};

} // namespace probe
