/*
 * Builds the bytes and timing of a reply for each fault mode. A Reply is a list of chunks, each
 * with the pause before it, and may add a chunk repeated for ever or a hang-up. Most builders
 * start from plainBytes and single, then cut the bytes or append to them. Builders that edit
 * frames take the clean reply by value, so the caller's copy stays as it was.
 */
#include "tools/probe-sim/fault_injector.h"

#include "tools/probe-sim/wire_format.h"

#include <array>
#include <string_view>
#include <utility>

namespace probesim {

namespace {

// The separator follows the last frame too, so the end mark comes after it. Without frames the
// result is the end mark alone, or nothing.
std::string plainBytes(const CleanReply& clean, bool endMark) {
    std::string bytes;
    for (const std::string& frame : clean.frames) {
        bytes += frame;
        bytes += clean.separator;
    }
    if (endMark) {
        bytes += kEndMark;
    }
    return bytes;
}

Reply single(std::string bytes) {
    Reply reply;
    reply.chunks.push_back({std::move(bytes), 0});
    return reply;
}

Reply splitReply(const CleanReply& clean) {
    Reply reply;
    const auto add = [&reply](std::string bytes) {
        // Only the first piece goes out at once. Two frames make four pieces and the end mark, so
        // five chunks with 80 ms of pauses in all.
        const int pause = reply.chunks.empty() ? 0 : kSplitPauseMs;
        reply.chunks.push_back({std::move(bytes), pause});
    };
    for (const std::string& frame : clean.frames) {
        // The middle rounds down: a frame of 7 characters is cut into 3 and 4.
        const std::size_t middle = frame.size() / 2;
        add(frame.substr(0, middle));
        add(frame.substr(middle) + clean.separator);
    }
    add(std::string(1, kEndMark));
    return reply;
}

Reply garbageReply(const CleanReply& clean) {
    using namespace std::string_view_literals;
    // NUL and 0xFF included on purpose: a reader must not stop at either.
    static constexpr std::array<std::string_view, 4> kJunk{"\r\n"sv, "\x00\xff#~\r"sv, "noise\n"sv,
                                                           "\x07\x1b[0m \r\n"sv};
    std::size_t next = 0;
    // Each call takes the next piece and wraps round, so three frames use pieces 0 to 3 and then 0
    // again. The views carry their length, which keeps the NUL that would end a plain C string.
    const auto junk = [&next] { return std::string(kJunk[next++ % kJunk.size()]); };
    std::string bytes = junk();
    for (const std::string& frame : clean.frames) {
        bytes += frame;
        bytes += clean.separator;
        bytes += junk();
    }
    bytes += junk();
    bytes += kEndMark;
    return single(std::move(bytes));
}

Reply openFrameReply(CleanReply clean) {
    if (clean.frames.empty()) {
        return single(std::string("{") + kEndMark);
    }
    std::string& last = clean.frames.back();
    if (!last.empty() && last.back() == '}') {
        last.pop_back();
    }
    std::string bytes;
    for (std::size_t i = 0; i < clean.frames.size(); ++i) {
        bytes += clean.frames[i];
        // No separator after the last frame, so the end mark directly follows the unclosed one:
        // {A} and {B} become {A}, the separator, then {B^.
        if (i + 1 < clean.frames.size()) {
            bytes += clean.separator;
        }
    }
    return single(bytes + kEndMark);
}

bool isChannelDigit(const std::string& frame, int column) {
    // Columns count from 1, string positions from 0.
    const auto index = static_cast<std::size_t>(column - 1);
    return index < frame.size() && frame[index] >= '1' && frame[index] <= '3';
}

bool patch(std::string& frame, int column, std::string_view text) {
    const auto index = static_cast<std::size_t>(column - 1);
    // Text that would not fit is refused, so a patched frame keeps its length and its other
    // columns stay in place. Five characters at column 10 need a frame of at least 14.
    if (index + text.size() > frame.size()) {
        return false;
    }
    frame.replace(index, text.size(), text);
    return true;
}

void malformTable(std::vector<std::string>& frames) {
    const std::array<std::pair<int, int>, 2> halves{
        {{kRisingDigitColumn, kRisingOverflowsColumn},
         {kFallingDigitColumn, kFallingOverflowsColumn}}};
    for (const auto& [digit, number] : halves) {
        // The first pass tries the second line and those after it; the second pass starts at the
        // top, so the first line is used only when no later one could be patched. The falling
        // halves get their turn only after both passes fail on the rising ones.
        const std::array<std::size_t, 2> preferred{1, 0};
        for (const std::size_t start : preferred) {
            for (std::size_t i = start; i < frames.size(); ++i) {
                // The digit test comes first, so a half without a channel is never overwritten.
                if (isChannelDigit(frames[i], digit) &&
                    patch(frames[i], number, kMalformedTableField)) {
                    return;
                }
            }
        }
    }
}

Reply malformedReply(CleanReply clean) {
    if (clean.kind == ReplyKind::Table) {
        malformTable(clean.frames);
    } else if (clean.kind == ReplyKind::Config && !clean.frames.empty()) {
        // Index 1 is channel 2. An options line too short for the field goes out unchanged.
        patch(clean.frames.front(), kConfigColumns[1], kMalformedConfigField);
    }
    return single(plainBytes(clean, true));
}

Reply hangUpReply(const CleanReply& clean) {
    std::string bytes = plainBytes(clean, true);
    // Halving rounds down, so a reply that is only the end mark is cut to nothing before the
    // hang-up.
    bytes.resize(bytes.size() / 2);
    Reply reply = single(std::move(bytes));
    reply.hangUp = true;
    return reply;
}

Reply stallReply(const CleanReply& clean) {
    const std::string bytes = plainBytes(clean, true);
    const std::size_t middle = bytes.size() / 2;
    Reply reply = single(bytes.substr(0, middle));
    // The two parts add up to the complete reply, end mark included; only the timing differs from
    // the usual one.
    reply.chunks.push_back({bytes.substr(middle), kStallPauseMs});
    return reply;
}

Reply endlessReply(const CleanReply& clean) {
    // The end mark is left out, so a reader waiting for it sees only more filler.
    Reply reply = single(plainBytes(clean, false));
    reply.repeated = ReplyChunk{kEndlessFiller, kEndlessPauseMs};
    return reply;
}

// A table reply that never ends: its lines, then block for ever; other replies as usual.
Reply floodReply(const CleanReply& clean, const std::string& unit, int count) {
    if (clean.kind != ReplyKind::Table) {
        return single(plainBytes(clean, true));
    }
    // The block is built once and repeated as one write: 256 lines of 36 bytes make 9216 bytes,
    // 4096 empty frames make 8192.
    std::string block;
    for (int i = 0; i < count; ++i) {
        block += unit;
    }
    Reply reply = single(plainBytes(clean, false));
    reply.repeated = ReplyChunk{std::move(block), 0};
    return reply;
}

// The reply as usual, then extra bytes a moment later.
Reply followedBy(const CleanReply& clean, std::string extra) {
    Reply reply = single(plainBytes(clean, true));
    reply.chunks.push_back({std::move(extra), kExtraPauseMs});
    return reply;
}

} // namespace

Reply shapeReply(FaultMode mode, const CleanReply& clean) {
    switch (mode) {
    case FaultMode::None:
        return single(plainBytes(clean, true));
    case FaultMode::Silent:
        return {};
    case FaultMode::NoEnd: {
        std::string bytes = plainBytes(clean, false);
        // With no frames there is nothing to send, so the reply has no chunk at all, the same as
        // in silent mode.
        return bytes.empty() ? Reply{} : single(std::move(bytes));
    }
    case FaultMode::Split:
        return splitReply(clean);
    case FaultMode::Garbage:
        return garbageReply(clean);
    case FaultMode::OpenFrame:
        return openFrameReply(clean);
    case FaultMode::Malformed:
        return malformedReply(clean);
    case FaultMode::HangUp:
        return hangUpReply(clean);
    case FaultMode::Stall:
        return stallReply(clean);
    case FaultMode::Endless:
        return endlessReply(clean);
    case FaultMode::DoubleEnd:
        return followedBy(clean, std::string(1, kEndMark));
    case FaultMode::Stray:
        return followedBy(clean, std::string(kStrayFrame) + "\r\n");
    case FaultMode::Flood:
        return floodReply(clean, std::string(kFloodFrame) + "\r\n", kFloodLinesPerWrite);
    case FaultMode::FloodEmpty:
        return floodReply(clean, "{}", kFloodEmptyFramesPerWrite);
    }
    // Reached only for a value without a case above, which then gets no answer. With no default
    // label, a compiler can warn about a mode left out.
    return {};
}

} // namespace probesim
