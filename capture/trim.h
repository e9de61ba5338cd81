#pragma once

#include "capture/channel_data.h"

#include <cstdint>
#include <string>

// Trimming the downloaded tables in memory: cutting each channel at a start and an end limit
// and moving every edge earlier by whole timer overflows.
namespace capture {

// One trim as the operator asks for it; limits in microseconds.
struct TrimLimits {
    std::int32_t startUs = 0;
    std::int32_t endUs = 0;
    bool adjustOrigin = false;

    bool operator==(const TrimLimits&) const = default;
};

// In each channel with rising or falling set whose first row past startUs (rising: its rising edge
// time strictly above it; falling: its falling one; either when both; rows not present take part)
// is row k > 0: rows 0..k-1 leave, rows k..191 move to 0..191-k in order, freed rows are zero.
void trimStart(Channels& channels, std::int32_t startUs);

// With endUs > 0: the capture's end is the latest edge time of any present row of the three
// channels; in each channel with rising or falling set, every row whose tested edge time is
// strictly later than that end minus endUs leaves, later rows move up, freed rows are zero.
// endUs <= 0, or no present row anywhere, removes nothing.
void trimEnd(Channels& channels, std::int32_t endUs);

// Subtracts the smallest risingOverflows/fallingOverflows of the three row 0s from both counts of
// every row of every table. False, and nothing changed, when a count would not fit 32 bits.
// subtracted, when given, is set to that smallest count.
bool adjustOrigin(Channels& channels, std::int32_t* subtracted = nullptr);

struct TrimOutcome {
    bool applied = false;
    std::string error; // UTF-8, set when not applied
    // How far in time every edge moved (the origin adjustment), in ticks: what moves the
    // capture's marks with it.
    std::int64_t movedTicks = 0;
};

// Start trim, end trim, then the origin adjustment when asked: all of it or, when the
// adjustment cannot be made, none of it.
TrimOutcome trimCapture(Channels& channels, const TrimLimits& limits);

} // namespace capture
