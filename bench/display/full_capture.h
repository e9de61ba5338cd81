#pragma once

#include "capture/channel_data.h"

#include <cstdint>

namespace bench {

inline constexpr std::int64_t kCaptureUs = 5'000'000;

// A row from two times in whole microseconds, five ticks each.
inline capture::EdgePair rowAtUs(std::int64_t fallingUs, std::int64_t risingUs) {
    const capture::TimerStamp falling = capture::splitTicks(fallingUs * 5);
    const capture::TimerStamp rising = capture::splitTicks(risingUs * 5);
    return {rising.overflows, rising.ticks, falling.overflows, falling.ticks};
}

// Three full channels, 192 pulses each, spread over five seconds; one channel per mode.
inline capture::Channels fullCapture() {
    capture::Channels channels{};
    const std::int64_t period = kCaptureUs / capture::kEdgeCapacity;
    for (std::size_t c = 0; c < channels.size(); ++c) {
        capture::ChannelRecord& ch = channels[c];
        ch.active = true;
        ch.rising = c != 1;
        ch.falling = c != 0;
        const auto offset = static_cast<std::int64_t>(c) * period / 7;
        for (std::size_t i = 0; i < ch.edges.size(); ++i) {
            const std::int64_t start = static_cast<std::int64_t>(i) * period + offset + 100;
            ch.edges[i] =
                ch.rising ? rowAtUs(start + period / 3, start) : rowAtUs(start, start + period / 3);
        }
    }
    return channels;
}

} // namespace bench
