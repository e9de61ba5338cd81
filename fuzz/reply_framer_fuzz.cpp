// The reply framer fed the same bytes whole and in random chunks: the chunks change nothing,
// and the frames are those of the stream.
#include "fuzz/fuzz_check.h"
#include "probe/reply_framer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The frames of a stream's reply, read the plain way (valid when none is too long).
std::vector<std::string> framesOf(const std::string& stream) {
    std::vector<std::string> frames;
    std::string open;
    bool inFrame = false;
    for (const char c : stream) {
        inFrame = inFrame || c == '{';
        if (inFrame) {
            open += c;
        }
        if (inFrame && c == '}') {
            frames.push_back(open);
            open.clear();
            inFrame = false;
        }
    }
    return frames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte seeds the chunk sizes; the rest is the line.
    std::uint32_t seed = data[0] + 1u;
    const std::string stream(reinterpret_cast<const char*>(data + 1), size - 1);

    probe::ReplyFramer whole;
    const std::size_t used = whole.feed(stream);
    FUZZ_CHECK(used <= stream.size());

    probe::ReplyFramer chunked;
    std::size_t chunkedUsed = 0;
    for (std::size_t at = 0; at < stream.size();) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t chunk = 1 + (seed >> 16) % 64;
        const std::size_t n = std::min(chunk, stream.size() - at);
        const std::size_t taken = chunked.feed(stream.data() + at, n);
        FUZZ_CHECK(taken <= n);
        // Once a chunk is not taken whole, the reply has ended and nothing more is taken.
        FUZZ_CHECK(taken == n || chunked.ended());
        chunkedUsed += taken;
        at += n;
    }
    FUZZ_CHECK(chunkedUsed == used);
    FUZZ_CHECK(chunked.lines() == whole.lines());
    FUZZ_CHECK(chunked.inFrame() == whole.inFrame());
    FUZZ_CHECK(chunked.endMarkSeen() == whole.endMarkSeen());
    FUZZ_CHECK(chunked.pendingFrame() == whole.pendingFrame());
    FUZZ_CHECK(chunked.droppedFrames() == whole.droppedFrames());
    FUZZ_CHECK(chunked.overflowed() == whole.overflowed());

    // The reply ends right after its end mark, or after the frame holding it, or at its bound.
    const std::string reply = stream.substr(0, used);
    FUZZ_CHECK(used <= probe::ReplyFramer::kMaxReplyLength);
    if (whole.overflowed()) {
        FUZZ_CHECK(used == probe::ReplyFramer::kMaxReplyLength && used < stream.size());
        FUZZ_CHECK(whole.ended() && !whole.inFrame() && whole.pendingFrame().empty());
    } else if (used < stream.size()) {
        FUZZ_CHECK(whole.ended());
        FUZZ_CHECK(!reply.empty() && (reply.back() == '^' || reply.back() == '}'));
    }
    FUZZ_CHECK(whole.endMarkSeen() == (reply.find('^') != std::string::npos));

    for (const std::string& line : whole.lines()) {
        FUZZ_CHECK(line.size() >= 2 && line.size() <= probe::ReplyFramer::kMaxFrameLength);
        FUZZ_CHECK(line.front() == '{' && line.back() == '}');
        FUZZ_CHECK(line.find('}') == line.size() - 1);
    }
    FUZZ_CHECK(whole.pendingFrame().size() <= probe::ReplyFramer::kMaxFrameLength);
    if (whole.droppedFrames() == 0) {
        FUZZ_CHECK(whole.lines() == framesOf(reply));
    }
    return 0;
}
