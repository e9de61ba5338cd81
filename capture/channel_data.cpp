#include "capture/channel_data.h"

namespace capture {

void ClearCaptureTables(TChannels& channels) {
    for (TChannelData& channel : channels) {
        channel.Edges.fill(TEdgePair{});
    }
}

void PackChannelConfig(TChannelData& channel) {
    std::uint8_t value = 0;
    if (channel.Active) {
        value += kActiveBit;
    }
    if (channel.Raise) {
        value += kRaiseBit;
    }
    if (channel.Fall) {
        value += kFallBit;
    }
    if (channel.Trigger) {
        value += kTriggerBit;
    }
    if (channel.Invert) {
        value += kInvertBit;
    }
    channel.ConfigByte = value;
}

void UnpackChannelConfig(TChannelData& channel) {
    const std::uint8_t v = channel.ConfigByte;
    channel.Active = (v & kActiveBit) != 0;
    channel.Raise = (v & kRaiseBit) != 0;
    channel.Fall = (v & kFallBit) != 0;
    channel.Trigger = (v & kTriggerBit) != 0;
    channel.Invert = (v & kInvertBit) != 0;
}

std::int32_t EdgeTimeUs(std::int32_t rtcc, std::int32_t ticks) {
    // The fraction of n / 5 is a multiple of 0.2, so adding 2 before flooring rounds to nearest.
    return static_cast<std::int32_t>(floorDiv(edgeTicks(rtcc, ticks) + 2, 5));
}

TimerStamp splitTicks(std::int64_t ticks) {
    const std::int64_t rtcc = floorDiv(ticks, kTicksPerOverflow);
    return {static_cast<std::int32_t>(rtcc),
            static_cast<std::int32_t>(ticks - rtcc * kTicksPerOverflow)};
}

bool RowPresent(const TEdgePair& row) {
    // The probe's fields have at most five digits, so this sum fits 32 bits for real data;
    // for anything larger it wraps at 32 bits.
    const auto sum =
        static_cast<std::uint32_t>(row.RaiseRtcc) + static_cast<std::uint32_t>(row.RaiseTime) +
        static_cast<std::uint32_t>(row.FallRtcc) + static_cast<std::uint32_t>(row.FallTime);
    return static_cast<std::int32_t>(sum) > 0;
}

} // namespace capture
