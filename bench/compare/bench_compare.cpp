#include "capture/level_timeline.h"
#include "compare/comparison.h"
#include "probe/config_reply.h"
#include "probe/value_table.h"
#include "reports/comparison_report.h"
#include "tools/probe-sim/demo_capture.h"
#include "tools/probe-sim/edge_moves.h"

#include <benchmark/benchmark.h>

namespace {

// The virtual probe's full table as a download leaves it: 576 lines, 192 rows of each edge on
// each of the three channels, 1152 edges. A jitter moves every edge within ±jitterTicks.
capture::Channels fullCapture(std::int64_t jitterTicks) {
    probesim::EdgeMover mover({jitterTicks, 7, {}});
    capture::Channels channels{};
    probe::applyConfigBytes(channels, probe::ConfigBytes{209, 193, 161});
    probe::applyValueTable(channels,
                           probe::parseValueTable(mover.moved(probesim::fullEdgeFrames())));
    return channels;
}

// The floor: the level timelines of both captures' channels, which any comparison by what the
// signals did reads first.
void BM_BuildTimelines(benchmark::State& state) {
    const capture::Channels reference = fullCapture(0);
    const capture::Channels current = fullCapture(10);
    std::size_t edges = 0;
    for (auto _ : state) {
        edges = 0;
        for (const capture::Channels* channels : {&reference, &current}) {
            for (const capture::ChannelRecord& channel : *channels) {
                const capture::LevelTimeline timeline = capture::channelTimeline(channel);
                edges += timeline.changes.size();
                benchmark::DoNotOptimize(timeline.changes.data());
            }
        }
    }
    state.counters["edges"] = static_cast<double>(edges);
}
BENCHMARK(BM_BuildTimelines)->Unit(benchmark::kMicrosecond);

// Two full captures, every edge of the current one moved by up to 2 us: within a tolerance of
// 5 us (no difference), and with none (every edge a difference).
void BM_CompareFullCaptures(benchmark::State& state) {
    const capture::Channels reference = fullCapture(0);
    const capture::Channels current = fullCapture(10);
    const compare::ComparisonSettings settings{{}, state.range(0)};
    std::size_t differences = 0;
    for (auto _ : state) {
        const compare::Comparison comparison =
            compare::compareCaptures(reference, current, settings);
        differences = comparison.differences.size();
        benchmark::DoNotOptimize(comparison.differences.data());
    }
    state.counters["differences"] = static_cast<double>(differences);
}
BENCHMARK(BM_CompareFullCaptures)
    ->ArgName("toleranceTenthsUs")
    ->Arg(50)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

// The alignment's share: two full captures, every edge of the current one moved by up to 2 us,
// within 5 us, lined up on their first edges (0) or by the best offset over every edge (1).
void BM_CompareAlignment(benchmark::State& state) {
    const capture::Channels reference = fullCapture(0);
    const capture::Channels current = fullCapture(10);
    const compare::ComparisonSettings settings{
        {state.range(0) == 0 ? compare::AlignmentMode::FirstEdge : compare::AlignmentMode::Best},
        50};
    std::size_t differences = 0;
    for (auto _ : state) {
        const compare::Comparison comparison =
            compare::compareCaptures(reference, current, settings);
        differences = comparison.differences.size();
        benchmark::DoNotOptimize(comparison.differences.data());
    }
    state.counters["differences"] = static_cast<double>(differences);
}
BENCHMARK(BM_CompareAlignment)->ArgName("best")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A channel that lost every other pulse: half its edges missing, the rest paired across the
// gaps.
void BM_CompareHalfThePulsesMissing(benchmark::State& state) {
    const capture::Channels reference = fullCapture(0);
    capture::Channels current = reference;
    for (capture::ChannelRecord& channel : current) {
        for (std::size_t row = 0; row < channel.edges.size(); ++row) {
            channel.edges[row] =
                row * 2 < channel.edges.size() ? channel.edges[row * 2] : capture::EdgePair{};
        }
    }
    std::size_t differences = 0;
    for (auto _ : state) {
        const compare::Comparison comparison = compare::compareCaptures(reference, current);
        differences = comparison.differences.size();
        benchmark::DoNotOptimize(comparison.differences.data());
    }
    state.counters["differences"] = static_cast<double>(differences);
}
BENCHMARK(BM_CompareHalfThePulsesMissing)->Unit(benchmark::kMicrosecond);

// The whole report of the comparison where every edge differs.
void BM_ComparisonReport(benchmark::State& state) {
    const compare::Comparison comparison =
        compare::compareCaptures(fullCapture(0), fullCapture(10));
    std::size_t lines = 0;
    for (auto _ : state) {
        const std::vector<std::string> report = reports::comparisonReport(comparison);
        lines = report.size();
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ComparisonReport)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
