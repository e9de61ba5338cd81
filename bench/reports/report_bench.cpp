/*
 * Measures how long reports::valuesReport takes over three filled channels built in memory.
 * fullTables runs once per benchmark, before the timed loop, and the "wide" argument (0 or 1)
 * picks small or large overflow counts.
 */
#include "reports/values_report.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Three active channels with every row present, as after a full download.
capture::Channels fullTables(bool wideValues) {
    capture::Channels channels{};
    for (int n = 0; n < capture::kChannelCount; ++n) {
        capture::ChannelRecord& channel = channels[n];
        channel.active = true;
        // Channel 0 gets rising edges only, channel 1 falling only and channel 2 both, so one
        // report covers all three modes.
        channel.rising = n != 1;
        channel.falling = n != 0;
        for (int i = 0; i < capture::kEdgeCapacity; ++i) {
            // Wide values push the times past one second, so every block widens.
            const std::int32_t overflows = wideValues ? 80 + i : i / 4;
            // The falling overflow count is one above the rising one because the tick counts wrap
            // separately: row 68 rises at 17/22508 and falls at 18/917 when not wide.
            channel.edges[i] = capture::EdgePair{overflows, (i * 331) % 65536, overflows + 1,
                                                 (i * 977 + 17) % 65536};
        }
    }
    return channels;
}

void BM_FullReport(benchmark::State& state) {
    const capture::Channels channels = fullTables(state.range(0) != 0);
    std::size_t lines = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::string> report = reports::valuesReport(channels);
        lines = report.size();
        // Starts again on each pass, so the counter gives the size of one report; the summing
        // itself is part of the measured time.
        bytes = 0;
        for (const std::string& line : report) {
            bytes += line.size();
        }
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FullReport)->ArgName("wide")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
