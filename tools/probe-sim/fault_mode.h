#pragma once

#include <optional>
#include <string_view>

namespace probesim {

// How the virtual probe misbehaves on the wire, to exercise the front end's error paths.
enum class FaultMode {
    None,
    Silent,    // reads every command, never answers
    NoEnd,     // frames as usual, never the end mark
    Split,     // each frame cut in two, the pieces written apart with short pauses
    Garbage,   // noise, CR/LF and junk bytes before, between and after the frames
    OpenFrame, // the last frame never closes; the end mark still follows
    Malformed, // letters in a number field of the "X" and "C" replies
    HangUp,    // the line is closed in the middle of the first reply
};

// "silent", "no-end", "split", "garbage", "open-frame", "malformed", "hangup" (and "none").
std::optional<FaultMode> parseFaultMode(std::string_view name);
std::string_view faultModeName(FaultMode mode);

} // namespace probesim
