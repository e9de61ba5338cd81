#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace probe {

// The reply state of one command: assembles "{"…"}" frames into lines and notices the
// end mark "^". Every byte of the reply fed is handled, so a reply that arrives in one piece is
// complete as soon as it is fed. Bytes are kept as received (Windows-1252).
//
// Memory is bounded by two limits: a frame longer than kMaxFrameLength is dropped, and a reply
// longer than kMaxReplyLength overflows: the framer stops reading it there and keeps nothing
// more, whatever the peer goes on sending.
class ReplyFramer {
public:
    // A frame longer than this (braces included) is dropped.
    static constexpr std::size_t kMaxFrameLength = 4096;
    // The most bytes one reply may take, from its first byte to its end mark, everything
    // between the frames included. The longest legitimate reply, a full table of 576 lines,
    // takes about 21 KB: a peer past this bound is not answering a command, it is flooding.
    static constexpr std::size_t kMaxReplyLength = 65536;

    // Clears everything for a new command.
    void reset();

    // Returns how many bytes belong to the reply. The reply ends after its "^", or when that
    // "^" came inside a frame, after the "}" closing it, or when it overflows at
    // kMaxReplyLength bytes; bytes from there on belong to no reply and are not read.
    std::size_t feed(const char* data, std::size_t n);
    std::size_t feed(const std::string& data) { return feed(data.data(), data.size()); }

    // The end mark has been read and no frame is open, or the reply overflowed: nothing more
    // belongs to this reply.
    bool ended() const { return (m_endMarkSeen && !m_inFrame) || m_overflowed; }
    // The reply reached kMaxReplyLength bytes without ending: it is unreadable as a whole.
    bool overflowed() const { return m_overflowed; }

    bool inFrame() const { return m_inFrame; }
    bool endMarkSeen() const { return m_endMarkSeen; }
    const std::string& pendingFrame() const { return m_pendingFrame; }
    const std::vector<std::string>& lines() const { return m_lines; }

    // Frames dropped for being too long since the last reset.
    int droppedFrames() const { return m_droppedFrames; }

private:
    // Stops reading the reply and frees the open frame.
    void overflow();

    bool m_inFrame = false;
    bool m_endMarkSeen = false;
    // The open frame has outgrown kMaxFrameLength: its bytes are skipped up to its "}".
    bool m_discarding = false;
    bool m_overflowed = false;
    // Bytes of this reply read so far.
    std::size_t m_replyLength = 0;
    std::string m_pendingFrame;
    std::vector<std::string> m_lines;
    int m_droppedFrames = 0;
};

} // namespace probe
