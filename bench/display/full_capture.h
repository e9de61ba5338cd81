#pragma once

#include "capture/channel_data.h"

#include <cstdint>

namespace bench {

inline constexpr std::int64_t kCaptureUs = 5'000'000;

// A row from two times in whole microseconds, five ticks each.
inline capture::TEdgePair rowAtUs(std::int64_t fallUs, std::int64_t raiseUs) {
    const capture::TimerStamp fall = capture::splitTicks(fallUs * 5);
    const capture::TimerStamp raise = capture::splitTicks(raiseUs * 5);
    return {raise.rtcc, raise.ticks, fall.rtcc, fall.ticks};
}

// Three full channels, 192 pulses each, spread over five seconds; one channel per mode.
inline capture::TChannels fullCapture() {
    capture::TChannels channels{};
    const std::int64_t period = kCaptureUs / capture::EdgeCapacity;
    for (std::size_t c = 0; c < channels.size(); ++c) {
        capture::TChannelData& ch = channels[c];
        ch.Active = true;
        ch.Raise = c != 1;
        ch.Fall = c != 0;
        const auto offset = static_cast<std::int64_t>(c) * period / 7;
        for (std::size_t i = 0; i < ch.Edges.size(); ++i) {
            const std::int64_t start = static_cast<std::int64_t>(i) * period + offset + 100;
            ch.Edges[i] =
                ch.Raise ? rowAtUs(start + period / 3, start) : rowAtUs(start, start + period / 3);
        }
    }
    return channels;
}

} // namespace bench
