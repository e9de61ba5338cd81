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
    Stall,     // each reply stops in its middle for longer than the front end's time-out
    Endless,   // the first reply never ends: its frames, then line ends for ever
    DoubleEnd, // a second end mark right after each reply
    Stray,     // a table line right after each reply, belonging to none
    Flood,     // the table reply never ends: table lines for ever, at full speed
    // The table reply never ends: empty frames "{}" for ever, at full speed.
    FloodEmpty,
};

// "silent", "no-end", "split", "garbage", "open-frame", "malformed", "hangup", "stall",
// "endless", "double-end", "stray", "flood", "flood-empty" (and "none").
std::optional<FaultMode> parseFaultMode(std::string_view name);
std::string_view faultModeName(FaultMode mode);

} // namespace probesim
