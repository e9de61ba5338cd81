#pragma once

#include <array>
#include <cstdint>

// The capture model: three channels, each with its five options, their packed byte,
// and a fixed table of edge timestamps as the probe reports them.
namespace capture {

// Each channel holds at most this many rows; nothing may be written beyond them.
inline constexpr int kEdgeCapacity = 192;
inline constexpr int kChannelCount = 3;

// Microseconds per timer tick and per 16-bit timer overflow (65536 ticks).
inline constexpr double kTickUs = 0.2;
inline constexpr double kOverflowUs = 13107.2;
inline constexpr std::int64_t kTicksPerOverflow = 65536;

// One row: the rising and the falling timestamp, each as (overflow count, tick count).
struct EdgePair {
    std::int32_t risingOverflows = 0;
    std::int32_t risingTicks = 0;
    std::int32_t fallingOverflows = 0;
    std::int32_t fallingTicks = 0;

    bool operator==(const EdgePair&) const = default;
};

using EdgeTable = std::array<EdgePair, kEdgeCapacity>;

// One channel: its five options, the byte they pack into, and its edge table.
struct ChannelRecord {
    bool active = false;
    bool rising = false;
    bool falling = false;
    bool trigger = false;
    bool inverted = false;
    std::uint8_t optionsByte = 0;
    EdgeTable edges{};
};

using Channels = std::array<ChannelRecord, kChannelCount>;

// The three channels' edge tables, channel 1 first.
using EdgeTables = std::array<EdgeTable, kChannelCount>;

// optionsByte bits.
inline constexpr std::uint8_t kActiveBit = 128;
inline constexpr std::uint8_t kRisingBit = 64;
inline constexpr std::uint8_t kFallingBit = 32;
inline constexpr std::uint8_t kTriggerBit = 16;
inline constexpr std::uint8_t kInvertedBit = 8;

// Empties every row of the three tables; options are left alone.
void clearEdgeTables(Channels& channels);

// The channels' edge tables alone.
EdgeTables edgeTablesOf(const Channels& channels);

// optionsByte from the five flags (always a multiple of 8, 0..248).
void packOptions(ChannelRecord& channel);

// The five flags from optionsByte (bits 7..3; bits 2..0 are ignored). optionsByte is kept.
void unpackOptions(ChannelRecord& channel);

// The timestamp in whole microseconds: the integer nearest to (65536 * overflows + ticks) / 5.
// Computed exactly in integers; the true value is never a half, so no rounding mode matters.
// In 64 bits: a file's counts may take the whole 32-bit range, whose times do not fit 32 bits.
std::int64_t edgeTimeUs(std::int32_t overflows, std::int32_t ticks);

// The timestamp's exact tick count, 65536 * overflows + ticks.
inline std::int64_t totalTicks(std::int32_t overflows, std::int32_t ticks) {
    return kTicksPerOverflow * overflows + ticks;
}

// A timestamp as the probe reports it: timer overflows, and the timer's count 0..65535.
struct TimerStamp {
    std::int32_t overflows = 0;
    std::int32_t ticks = 0;

    bool operator==(const TimerStamp&) const = default;
};

// Floor division for any sign of a; b > 0.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The stamp of a tick count, the inverse of totalTicks: totalTicks(overflows, ticks) gives the
// count back whenever its overflow count fits 32 bits.
TimerStamp splitTicks(std::int64_t ticks);

// A row counts when the sum of its four fields is above 0, summed in 64 bits so that no row of
// extreme counts wraps round to look empty.
bool rowPresent(const EdgePair& row);

} // namespace capture
