#pragma once

#include "capture/level_timeline.h"

#include <array>
#include <cstdint>
#include <span>

// A capture's edges as a decoder's logic samples: one byte a sample, bit c the level of
// channel c (0..2).
//
// The rate: one sample a timer tick (5 MHz, every time exact) while the capture spans at most
// kMaxPlannedSamples ticks; a longer capture is sampled every k ticks, k the smallest divisor of
// 5 000 000 (so the rate stays a whole number of hertz) that keeps it within kMaxPlannedSamples,
// but never so coarse that the shortest pulse spans fewer than kMinPulseSamples samples: there
// fineness wins and the run is only longer. Samples are made a chunk at a time, so memory does
// not grow with the length either way.
//
// Sample 0 is tick 0, or the earliest edge when one lies before it; sample s is tick
// firstTick + s * ticksPerSample and shows the levels at that tick. After the last edge come
// a tenth of the span more, at least kTailTicks, so a decoder sees the line settle (a UART's
// stop bit, the end of a frame).
namespace decode {

inline constexpr std::int64_t kTickHz = 5'000'000;
inline constexpr std::int64_t kMaxPlannedSamples = std::int64_t{1} << 26;
inline constexpr std::int64_t kMinPulseSamples = 8;
inline constexpr std::int64_t kTailTicks = 50'000; // 10 ms

using Timelines = std::array<capture::LevelTimeline, 3>;

struct SamplePlan {
    std::int64_t ticksPerSample = 1;
    std::int64_t firstTick = 0;
    std::uint64_t sampleCount = 0;

    std::uint64_t samplerateHz() const {
        return static_cast<std::uint64_t>(kTickHz / ticksPerSample);
    }
    std::int64_t tickOfSample(std::uint64_t sample) const {
        return firstTick + static_cast<std::int64_t>(sample) * ticksPerSample;
    }
    bool operator==(const SamplePlan&) const = default;
};

SamplePlan planSamples(const Timelines& timelines);

// Hands out the plan's samples in order, a buffer at a time.
class SampleStream {
public:
    SampleStream(const Timelines& timelines, const SamplePlan& plan);

    // Fills buffer from the next sample on; returns how many were written (0 at the end).
    std::size_t fill(std::span<std::uint8_t> buffer);
    std::uint64_t position() const { return m_position; }

private:
    const Timelines& m_timelines;
    SamplePlan m_plan;
    std::uint64_t m_position = 0;
    std::array<std::size_t, 3> m_next{}; // each channel's first change not yet applied
    std::uint8_t m_levels = 0;
};

} // namespace decode
