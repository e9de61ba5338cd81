#pragma once

#include "capture/channel_data.h"
#include "capture/level_timeline.h"

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A Value Change Dump as the comparison reads it: a simulator's (Icarus Verilog, GHDL,
// Verilator), another analyzer's (sigrok-cli, PulseView) or this program's own export.
namespace vcd {

// Whether a file's first bytes are a Value Change Dump's: after blanks, a "$" keyword that
// opens a header ("$date", "$version", "$timescale", "$comment", "$scope", "$var"), after the
// line "META samplerate: N" that sigrok-cli 0.5 writes first.
bool looksLikeVcd(const std::string& firstBytes);

// Which signal plays which channel, as --map CH=NAME gives it: NAME for channels 1 to 3, empty
// where none is given.
using SignalMap = std::array<std::string, capture::kChannelCount>;

// A file the reader refuses: a malformed line (with its number) or a map it cannot resolve.
struct VcdError : std::runtime_error {
    enum class Kind { Malformed, Unmapped, TooManyChanges };
    VcdError(Kind errorKind, const std::string& text) : std::runtime_error(text), kind(errorKind) {}
    Kind kind;
};

// What was read: each channel's level changes in ticks of 0.2 us (readVcdInItsUnits: in the
// dump's own units; none where no signal plays it), the signal that played it, and how far the
// rounding to ticks went.
struct VcdTimelines {
    std::array<std::optional<std::string>, capture::kChannelCount> signalNames; // full names
    std::array<capture::LevelTimeline, capture::kChannelCount> channels;
    // The largest distance between a change's time and its tick, in femtoseconds; 0 when every
    // time fell on a tick.
    std::int64_t largestRoundingFs = 0;
    std::int64_t timescaleFs = 0; // the unit of the dump's times, in femtoseconds
};

// Every channel keeps at most this many changes: a testbench that toggles a mapped signal more
// often than that is refused rather than read into memory without bound.
inline constexpr std::size_t kMaxChangesPerChannel = std::size_t{4} * 1000 * 1000;

// Reads a dump from in, line by line, keeping only the mapped signals' changes: memory stays
// bounded by those, whatever the file's length. The header's $timescale (1, 10 or 100 of s,
// ms, us, ns, ps, fs, with or without a blank), nested $scopes, $var of any net type ($var
// real and string are ignored), 1-bit signals and the bits of vectors ("b1010 #", ranges
// [7:0] and [0:7]), one identifier shared by several signals, $dumpvars, $dumpon, $dumpoff,
// $dumpall and $comment. Only a change between 0 and 1 is an edge: x and z make none, to or
// from them. Times go to the nearest tick (halves away from zero).
//
// A NAME is a signal's hierarchical name joined by dots ("tb.dut.pwm_out"), a vector's bit
// ("tb.leds[2]"), or any tail of those that only one signal ends with, at a dot ("pwm_out").
// Without a map, signals named Canal1..Canal3 (this program's own export) play their channels;
// any other dump without one is refused (Unmapped) with the list of its 1-bit signals and bits.
// A malformed file is refused with its line number (Malformed), and a channel that would keep
// more than maxChanges changes is refused (TooManyChanges).
VcdTimelines readVcd(std::istream& in, const SignalMap& map,
                     std::size_t maxChanges = kMaxChangesPerChannel);

// The same read with each change at the dump's own time, exactly, in units of its $timescale
// (timescaleFs): what timing rules judge, where rounding to a tick could turn a pass into a
// fail. largestRoundingFs stays 0. Several changes of a channel at one time leave only the
// last level there (a zero-length glitch is no edge), so times strictly increase. A time of a
// timescale coarser than a tick whose count of ticks would not fit 64 bits is refused
// (Malformed).
VcdTimelines readVcdInItsUnits(std::istream& in, const SignalMap& map,
                               std::size_t maxChanges = kMaxChangesPerChannel);

// The full names of a dump's 1-bit signals and bits, in the header's order, read from its
// header alone (what a map can choose from). A malformed header is refused as readVcd does.
std::vector<std::string> readSignalNames(std::istream& in);

} // namespace vcd
