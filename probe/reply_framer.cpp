/*
 * Cuts a reply's bytes into brace-delimited frames. The state lives in members, so a frame may
 * span several feed calls, and reset must precede the next reply. Bytes outside frames are dropped
 * but still count towards the reply's length.
 */
#include "probe/reply_framer.h"

namespace probe {

void ReplyFramer::reset() {
    m_lines.clear();
    m_pendingFrame.clear();
    m_inFrame = false;
    m_endMarkSeen = false;
    m_discarding = false;
    m_overflowed = false;
    m_replyLength = 0;
    m_droppedFrames = 0;
}

std::size_t ReplyFramer::feed(const char* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (ended()) {
            return i;
        }
        // Tested before the byte is counted, so an end mark exactly at the limit still ends the
        // reply normally.
        if (m_replyLength == kMaxReplyLength) {
            overflow();
            return i;
        }
        ++m_replyLength;
        const char c = data[i];
        if (c == '{' && !m_inFrame) {
            m_inFrame = true;
        }
        if (m_inFrame) {
            if (!m_discarding) {
                // Both braces count; an overlong frame is skipped up to its '}'.
                if (m_pendingFrame.size() == kMaxFrameLength) {
                    m_pendingFrame.clear();
                    m_pendingFrame.shrink_to_fit();
                    m_discarding = true;
                    ++m_droppedFrames;
                } else {
                    m_pendingFrame += c;
                }
            }
            if (c == '}') {
                if (!m_discarding) {
                    m_lines.push_back(std::move(m_pendingFrame));
                }
                // A moved-from string's content is unspecified, so empty it before reuse.
                m_pendingFrame.clear();
                m_inFrame = false;
                m_discarding = false;
            }
        }
        if (c == '^') {
            m_endMarkSeen = true;
        }
    }
    return n;
}

void ReplyFramer::overflow() {
    m_overflowed = true;
    m_pendingFrame.clear();
    m_pendingFrame.shrink_to_fit();
    m_inFrame = false;
    m_discarding = false;
}

} // namespace probe
