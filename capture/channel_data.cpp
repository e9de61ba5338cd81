/*
 * Converts a channel's data between its stored forms: the five option flags and one byte, and an
 * overflow and tick pair and one tick count or a rounded microsecond time. The time conversions
 * divide with floorDiv, so times before 0 follow the same rule as later ones.
 */
#include "capture/channel_data.h"

namespace capture {

void clearEdgeTables(Channels& channels) {
    for (ChannelRecord& channel : channels) {
        channel.edges.fill(EdgePair{});
    }
}

EdgeTables edgeTablesOf(const Channels& channels) {
    EdgeTables tables;
    for (std::size_t n = 0; n < tables.size(); ++n) {
        tables[n] = channels[n].edges;
    }
    return tables;
}

// Each bit is added at most once to a value that starts at 0, so the sums act as an OR: active,
// falling and trigger give 128 + 32 + 16 = 176.
void packOptions(ChannelRecord& channel) {
    std::uint8_t value = 0;
    if (channel.active) {
        value += kActiveBit;
    }
    if (channel.rising) {
        value += kRisingBit;
    }
    if (channel.falling) {
        value += kFallingBit;
    }
    if (channel.trigger) {
        value += kTriggerBit;
    }
    if (channel.inverted) {
        value += kInvertedBit;
    }
    channel.optionsByte = value;
}

void unpackOptions(ChannelRecord& channel) {
    const std::uint8_t v = channel.optionsByte;
    channel.active = (v & kActiveBit) != 0;
    channel.rising = (v & kRisingBit) != 0;
    channel.falling = (v & kFallingBit) != 0;
    channel.trigger = (v & kTriggerBit) != 0;
    channel.inverted = (v & kInvertedBit) != 0;
}

std::int64_t edgeTimeUs(std::int32_t overflows, std::int32_t ticks) {
    // The fraction of n / 5 is a multiple of 0.2, so adding 2 before flooring rounds to nearest.
    return floorDiv(totalTicks(overflows, ticks) + 2, 5);
}

// Flooring keeps the tick part in 0..65535 for negative counts too: -1 becomes overflow -1, tick
// 65535.
TimerStamp splitTicks(std::int64_t ticks) {
    const std::int64_t overflows = floorDiv(ticks, kTicksPerOverflow);
    return {static_cast<std::int32_t>(overflows),
            static_cast<std::int32_t>(ticks - overflows * kTicksPerOverflow)};
}

bool rowPresent(const EdgePair& row) {
    // For the probe's five-digit fields this is the 32-bit sum; four 32-bit counts never
    // overflow 64 bits.
    const std::int64_t sum = std::int64_t{row.risingOverflows} + row.risingTicks +
                             row.fallingOverflows + row.fallingTicks;
    return sum > 0;
}

} // namespace capture
