/*
 * Finds the level and the period around a point in time by indexing into the timeline's changes. A
 * binary search counts the changes up to that time, and the distance from the first
 * period-starting change leads to the start of the current period. Both steps rely on sorted times
 * and alternating levels.
 */
#include "capture/pulse_figures.h"

#include <algorithm>
#include <cmath>

namespace capture {

std::size_t firstPeriodChange(const LevelTimeline& timeline) {
    const std::vector<LevelChange>& changes = timeline.changes;
    // Levels alternate, so one of the first two changes starts a period if any does.
    for (std::size_t i = 0; i < changes.size() && i < 2; ++i) {
        if (changes[i].high == timeline.periodStartsHigh) {
            return i;
        }
    }
    return changes.size();
}

PulseFigures pulseAt(const LevelTimeline& timeline, std::int64_t ticks) {
    const std::vector<LevelChange>& changes = timeline.changes;
    PulseFigures figures;
    const auto after = std::upper_bound(
        changes.begin(), changes.end(), ticks,
        [](std::int64_t t, const LevelChange& change) { return t < change.ticks; });
    if (after != changes.end()) {
        figures.toTicks = after->ticks;
    }
    figures.high = timeline.initialHigh;
    // The number of changes at or before the time; with 0 the initial level stands and fromTicks
    // stays empty.
    const auto count = static_cast<std::size_t>(after - changes.begin());
    if (count > 0) {
        figures.high = changes[count - 1].high;
        figures.fromTicks = changes[count - 1].ticks;
    }
    const std::size_t first = firstPeriodChange(timeline);
    if (count <= first) {
        figures.beforeFirstPeriod = true;
        return figures;
    }

    // The period's start is the latest period-starting change at or before the time.
    const std::size_t at = count - 1;
    // Period starts lie an even distance from first. With changes at 10 (high), 20 and 50, periods
    // starting high and a time of 25: count is 2, at is 1, start is 0, so the pulse is 10, the gap
    // 30 and the duty 25 percent.
    const std::size_t start = at - (at - first) % 2;
    const auto span = [&](std::size_t from) -> std::optional<std::int64_t> {
        if (from + 1 >= changes.size()) {
            return std::nullopt;
        }
        return changes[from + 1].ticks - changes[from].ticks;
    };
    const std::optional<std::int64_t> pulse = span(start);
    const std::optional<std::int64_t> gap = span(start + 1);
    figures.highTicks = timeline.periodStartsHigh ? pulse : gap;
    figures.lowTicks = timeline.periodStartsHigh ? gap : pulse;
    if (pulse && gap) {
        figures.periodTicks = *pulse + *gap;
        figures.frequencyHz = kTicksPerSecond / static_cast<double>(*figures.periodTicks);
        figures.dutyPercent = 100.0 * static_cast<double>(*figures.highTicks) /
                              static_cast<double>(*figures.periodTicks);
    }
    return figures;
}

// Five ticks make a microsecond; halves round away from zero, so 0.5 us is 2.5 ticks and gives 3.
std::int64_t ticksAtUs(double us) {
    return std::llround(us * (kTicksPerSecond / 1e6));
}

} // namespace capture
