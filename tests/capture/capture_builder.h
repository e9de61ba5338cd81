#pragma once

#include "capture/channel_data.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

// Small captures for core tests, written in microseconds.
namespace capture_test {

// A timestamp of a whole number of microseconds as (overflow count, tick count).
inline void stampAt(std::int64_t us, std::int32_t& overflows, std::int32_t& ticks) {
    const std::int64_t all = us * 5;
    overflows = static_cast<std::int32_t>(all / 65536);
    ticks = static_cast<std::int32_t>(all % 65536);
}

// One row with its rising and falling edge at these times.
inline capture::EdgePair row(std::int64_t riseUs, std::int64_t fallingUs) {
    capture::EdgePair pair;
    stampAt(riseUs, pair.risingOverflows, pair.risingTicks);
    stampAt(fallingUs, pair.fallingOverflows, pair.fallingTicks);
    return pair;
}

using Rows = std::vector<capture::EdgePair>;

// A channel whose table starts with these rows; the others stay zero.
inline capture::ChannelRecord channel(bool rising, bool falling, const Rows& rows,
                                      bool active = true, bool invert = false) {
    capture::ChannelRecord data;
    data.active = active;
    data.rising = rising;
    data.falling = falling;
    data.inverted = invert;
    capture::packOptions(data);
    for (std::size_t i = 0; i < rows.size() && i < data.edges.size(); ++i) {
        data.edges[i] = rows[i];
    }
    return data;
}

// The table's leading rows up to its last non-zero one.
inline Rows leadingRows(const capture::ChannelRecord& data) {
    Rows rows(data.edges.begin(), data.edges.end());
    while (!rows.empty() && rows.back() == capture::EdgePair{}) {
        rows.pop_back();
    }
    return rows;
}

// Shaped like the virtual probe's demo: channel 1 a 100 Hz square wave (5 ms high, 5 ms low)
// of 100 periods from 1 ms; channel 2 a 50 Hz PWM from 2 ms, 50 periods, duty 10 % up to 90 %
// and back in whole percents; channel 3 idle high, four bursts 250 ms apart of eight 600 us low
// pulses 1 ms apart. Channels 1 and 2 record from the rising edge, channel 3 from the falling.
inline capture::Channels demoLike() {
    Rows square;
    for (std::int64_t k = 0; k < 100; ++k) {
        square.push_back(row(1000 + 10000 * k, 6000 + 10000 * k));
    }
    Rows pwm;
    for (std::int64_t k = 0; k < 50; ++k) {
        const std::int64_t step = k < 25 ? k : 49 - k;
        const std::int64_t duty = 10 + 80 * step / 24;
        pwm.push_back(row(2000 + 20000 * k, 2000 + 20000 * k + 200 * duty));
    }
    Rows bursts;
    for (std::int64_t burst = 0; burst < 4; ++burst) {
        for (std::int64_t pulse = 0; pulse < 8; ++pulse) {
            const std::int64_t falling = 100000 + 250000 * burst + 1000 * pulse;
            bursts.push_back(row(falling + 600, falling));
        }
    }
    capture::Channels channels{channel(true, false, square), channel(true, false, pwm),
                               channel(false, true, bursts)};
    channels[0].trigger = true;
    capture::packOptions(channels[0]);
    return channels;
}

// Negative and 32-bit extreme counts in present rows and in rows that are not, and each mix of
// options: channel 1 rising edge with trigger, 2 falling edge inverted, 3 off with both modes.
inline capture::Channels extremeCounts() {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    capture::Channels channels{};
    channels[0].active = channels[0].rising = channels[0].trigger = true;
    channels[0].edges[0] = {kMin, kMax, 0, 2};
    channels[0].edges[1] = {kMax, kMax, kMax, kMax};
    channels[0].edges[2] = {0, 5000, 0, 30000};
    channels[0].edges[191] = {-5, 2, 3, -99999};
    channels[1].active = channels[1].falling = channels[1].inverted = true;
    channels[1].edges[7] = {0, 100, -3, 600};
    channels[1].edges[100] = {kMin, kMin, kMin, kMin};
    channels[2].rising = channels[2].falling = true;
    channels[2].edges[0] = {1, 2, 3, 4};
    for (capture::ChannelRecord& data : channels) {
        capture::packOptions(data);
    }
    return channels;
}

} // namespace capture_test
