#pragma once

#include <array>
#include <cstdint>

// The capture model: three channels, each with its five options, their packed byte,
// and a fixed table of edge timestamps as the probe reports them.
namespace capture {

// Each channel holds at most this many rows; nothing may be written beyond them.
inline constexpr int EdgeCapacity = 192;
inline constexpr int kChannelCount = 3;

// Microseconds per timer tick and per 16-bit timer overflow (65536 ticks).
inline constexpr double TickUs = 0.2;
inline constexpr double RtccUs = 13107.2;
inline constexpr std::int64_t kTicksPerOverflow = 65536;

// One row: the rising and the falling timestamp, each as (overflow count, tick count).
struct TEdgePair {
    std::int32_t RaiseRtcc = 0;
    std::int32_t RaiseTime = 0;
    std::int32_t FallRtcc = 0;
    std::int32_t FallTime = 0;

    bool operator==(const TEdgePair&) const = default;
};

using TEdgeTable = std::array<TEdgePair, EdgeCapacity>;

struct TChannelData {
    bool Active = false;
    bool Raise = false;
    bool Fall = false;
    bool Trigger = false;
    bool Invert = false;
    std::uint8_t ConfigByte = 0;
    TEdgeTable Edges{};
};

using TChannels = std::array<TChannelData, kChannelCount>;

// ConfigByte bits.
inline constexpr std::uint8_t kActiveBit = 128;
inline constexpr std::uint8_t kRaiseBit = 64;
inline constexpr std::uint8_t kFallBit = 32;
inline constexpr std::uint8_t kTriggerBit = 16;
inline constexpr std::uint8_t kInvertBit = 8;

// Empties every row of the three tables; options are left alone.
void ClearCaptureTables(TChannels& channels);

// ConfigByte from the five flags (always a multiple of 8, 0..248).
void PackChannelConfig(TChannelData& channel);

// The five flags from ConfigByte (bits 7..3; bits 2..0 are ignored). ConfigByte is kept.
void UnpackChannelConfig(TChannelData& channel);

// The timestamp in whole microseconds: the integer nearest to (65536 * rtcc + ticks) / 5.
// Computed exactly in integers; the true value is never a half, so no rounding mode matters.
std::int32_t EdgeTimeUs(std::int32_t rtcc, std::int32_t ticks);

// The timestamp's exact tick count, 65536 * rtcc + ticks.
inline std::int64_t edgeTicks(std::int32_t rtcc, std::int32_t ticks) {
    return kTicksPerOverflow * rtcc + ticks;
}

// A timestamp as the probe reports it: timer overflows, and the timer's count 0..65535.
struct TimerStamp {
    std::int32_t rtcc = 0;
    std::int32_t ticks = 0;

    bool operator==(const TimerStamp&) const = default;
};

// Floor division for any sign of a; b > 0.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The stamp of a tick count, the inverse of edgeTicks: edgeTicks(rtcc, ticks) gives the count
// back whenever its overflow count fits 32 bits.
TimerStamp splitTicks(std::int64_t ticks);

// A row counts when the 32-bit sum of its four fields is above 0.
bool RowPresent(const TEdgePair& row);

} // namespace capture
