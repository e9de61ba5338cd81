/*
 * Reduces captures to a few figures per channel and then measures how those figures vary over the
 * rounds. captureFigures takes one capture through its timeline and statistics; spreadOverRounds
 * gathers such results by channel and figure and hands each list of values to spreadOf. A figure
 * that is not known is left out rather than counted as zero, so two figures of one channel can
 * rest on different numbers of rounds.
 */
#include "capture/round_spread.h"

#include "capture/channel_stats.h"
#include "capture/level_timeline.h"

#include <algorithm>
#include <cmath>

namespace capture {

namespace {

// Without a stretch there is no mean, and a 0 here would enter the spread as if it were a measured
// time.
std::optional<double> meanSpan(const SpanStats& span) {
    return span.count > 0 ? std::optional<double>(span.meanTicks) : std::nullopt;
}

} // namespace

CaptureFigures captureFigures(const Channels& channels) {
    CaptureFigures figures{};
    for (std::size_t c = 0; c < channels.size(); ++c) {
        ChannelFigures& channel = figures[c];
        channel.active = channels[c].active;
        if (!channel.active) {
            continue;
        }
        const ChannelStats stats = channelStatistics(channelTimeline(channels[c]));
        channel.edges = stats.edges;
        // The order must match the Figure enumerators, which operator[] casts to indexes into this
        // array.
        channel.figures = {stats.meanPeriodTicks, meanSpan(stats.high), meanSpan(stats.low),
                           stats.frequencyHz, stats.dutyPercent};
    }
    return figures;
}

std::optional<Spread> spreadOf(const std::vector<double>& values) {
    if (values.empty()) {
        return std::nullopt;
    }
    Spread spread;
    spread.count = static_cast<int>(values.size());
    // Both iterators are dereferenced below, which needs the non-empty range ensured above.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    spread.min = *low;
    spread.max = *high;
    double sum = 0;
    for (const double value : values) {
        sum += value;
    }
    spread.mean = sum / spread.count;
    // Two passes: the squares of the deviations from the mean lose nothing to cancellation,
    // as sums of squares of values of the size of a period in ticks would.
    double squares = 0;
    for (const double value : values) {
        squares += (value - spread.mean) * (value - spread.mean);
    }
    // Values 2 and 4 have mean 3 and squares 1 + 1, so the deviation is sqrt(2 / 2) = 1.
    spread.deviation = std::sqrt(squares / spread.count);
    // The mean of equal values is that value, whatever the rounding of their sum.
    spread.mean = std::clamp(spread.mean, spread.min, spread.max);
    return spread;
}

RoundSpreads spreadOverRounds(const std::vector<RoundFigures>& rounds) {
    RoundSpreads spreads{};
    for (std::size_t c = 0; c < spreads.size(); ++c) {
        ChannelSpread channel;
        // One list per figure: a round may know some figures of the channel and not others.
        std::array<std::vector<double>, kFigureCount> values;
        for (const RoundFigures& round : rounds) {
            const ChannelFigures& figures = round.figures[c];
            if (!figures.active) {
                continue;
            }
            ++channel.rounds;
            channel.edges.push_back({round.round, figures.edges});
            for (std::size_t f = 0; f < kFigureCount; ++f) {
                if (figures.figures[f]) {
                    values[f].push_back(*figures.figures[f]);
                }
            }
        }
        if (channel.rounds == 0) {
            continue;
        }
        // Comparing with the first count is enough: in 8, 8, 9 the third differs from it, while
        // equal counts all match it.
        channel.edgesChange = std::any_of(
            channel.edges.begin(), channel.edges.end(),
            [&channel](const RoundEdges& e) { return e.edges != channel.edges.front().edges; });
        for (std::size_t f = 0; f < kFigureCount; ++f) {
            channel.figures[f] = spreadOf(values[f]);
        }
        spreads[c] = std::move(channel);
    }
    return spreads;
}

} // namespace capture
