#pragma once

#include "capture/level_timeline.h"

#include <cstdint>
#include <optional>

// The pulse under a point in time: its level, the edges around it and the figures of the period
// it belongs to.
namespace capture {

// Ticks per second: 0.2 us per tick.
inline constexpr double kTicksPerSecond = 5e6;

// A period runs from an edge that starts one (LevelTimeline::periodStartsHigh) to the next
// such edge: the pulse that edge starts, then the gap after it. What lies before the first such
// edge belongs to no period. Figures are exact tick counts; one whose edges were not captured
// is not known.
struct PulseFigures {
    bool high = false;                       // the level at the time, as the diagram draws it
    std::optional<std::int64_t> fromTicks;   // the edge where this level began
    std::optional<std::int64_t> toTicks;     // the edge where it ends
    bool beforeFirstPeriod = false;          // the time lies before any period starts
    std::optional<std::int64_t> highTicks;   // the period's high time
    std::optional<std::int64_t> lowTicks;    // the period's low time
    std::optional<std::int64_t> periodTicks; // known when both of the above are
    std::optional<double> frequencyHz;       // 1 / period
    std::optional<double> dutyPercent;       // high time / period * 100
};

// The figures at a time in ticks; an edge at exactly that time has already happened.
PulseFigures pulseAt(const LevelTimeline& timeline, std::int64_t ticks);

// The tick nearest to a time in microseconds (a pointer's time on the diagram).
std::int64_t ticksAtUs(double us);

// Index of the first change that starts a period (changes.size() when none does).
std::size_t firstPeriodChange(const LevelTimeline& timeline);

} // namespace capture
