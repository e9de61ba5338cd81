/*
 * Reduces a channel's level changes to span statistics, mean period, frequency and duty cycle. A
 * first pass measures the time between neighbouring changes; a second covers only whole periods,
 * and its figures are left untouched when none fits.
 */
#include "capture/channel_stats.h"

#include "capture/pulse_figures.h"

#include <algorithm>

namespace capture {

namespace {

void addSpan(SpanStats& stats, std::int64_t ticks) {
    stats.minTicks = stats.count == 0 ? ticks : std::min(stats.minTicks, ticks);
    stats.maxTicks = stats.count == 0 ? ticks : std::max(stats.maxTicks, ticks);
    // Running mean, with count still excluding this span: 10 then 20 gives 10, then 10 + 10 / 2 =
    // 15.
    stats.meanTicks += (static_cast<double>(ticks) - stats.meanTicks) / (stats.count + 1);
    ++stats.count;
}

} // namespace

ChannelStats channelStatistics(const LevelTimeline& timeline) {
    const std::vector<LevelChange>& changes = timeline.changes;
    ChannelStats stats;
    stats.edges = static_cast<int>(changes.size());
    // Written as i + 1 because size() - 1 would wrap on an empty list. The last change has no
    // successor, so it opens no span.
    for (std::size_t i = 0; i + 1 < changes.size(); ++i) {
        const std::int64_t length = changes[i + 1].ticks - changes[i].ticks;
        addSpan(changes[i].high ? stats.high : stats.low, length);
        if (changes[i].high == timeline.periodStartsHigh) {
            ++stats.pulses;
        }
    }

    // Whole periods run from the first period-starting change over pairs of changes.
    const std::size_t first = firstPeriodChange(timeline);
    if (first >= changes.size()) {
        return stats;
    }
    // With 7 changes and first = 1, (7 - 1 - 1) / 2 = 2 periods and last = 5, leaving change 6
    // out.
    stats.periods = static_cast<int>((changes.size() - 1 - first) / 2);
    if (stats.periods == 0) {
        return stats;
    }
    const std::size_t last = first + 2 * static_cast<std::size_t>(stats.periods);
    const std::int64_t total = changes[last].ticks - changes[first].ticks;
    std::int64_t highTotal = 0;
    for (std::size_t i = first; i < last; ++i) {
        if (changes[i].high) {
            highTotal += changes[i + 1].ticks - changes[i].ticks;
        }
    }
    stats.meanPeriodTicks = static_cast<double>(total) / stats.periods;
    stats.frequencyHz = kTicksPerSecond / *stats.meanPeriodTicks;
    stats.dutyPercent = 100.0 * static_cast<double>(highTotal) / static_cast<double>(total);
    return stats;
}

} // namespace capture
