#pragma once

#include <optional>
#include <string>
#include <vector>

namespace probesim {

// What the probe writes back for one received byte: pieces written one after another, each
// after its pause, and possibly a hang-up once they are out.
struct ReplyChunk {
    std::string bytes;
    int pauseMs = 0;

    bool operator==(const ReplyChunk&) const = default;
};

struct Reply {
    std::vector<ReplyChunk> chunks;
    bool hangUp = false;
    // Once the chunks are out, this one again and again, each time after its pause: a probe
    // that never finishes. Nothing it is sent afterwards is answered.
    std::optional<ReplyChunk> repeated;

    // All bytes of the reply in order, pauses left out.
    std::string bytes() const {
        std::string all;
        for (const ReplyChunk& chunk : chunks) {
            all += chunk.bytes;
        }
        return all;
    }
};

// A well-formed reply before any fault is applied: its frames, what follows each frame
// (CR LF in the table download, as the firmware sends it), then the end mark.
enum class ReplyKind { Identify, Reset, Config, Select, Options, Table };

struct CleanReply {
    ReplyKind kind = ReplyKind::Identify;
    std::vector<std::string> frames;
    std::string separator;
};

inline constexpr char kEndMark = '^';

} // namespace probesim
