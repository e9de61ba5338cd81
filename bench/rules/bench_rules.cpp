#include "bench/rules/fifty_rules.h"
#include "bench/support/floor_ratio_reporter.h"
#include "capture/channel_stats.h"
#include "capture/level_timeline.h"
#include "probe/config_reply.h"
#include "probe/value_table.h"
#include "reports/pulse_text.h"
#include "rules/judging.h"
#include "rules/rules_file.h"
#include "tools/probe-sim/demo_capture.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// The virtual probe's full table as a download leaves it: 192 rows of each edge on each of the
// three channels, 1152 edges.
capture::Channels fullCapture() {
    capture::Channels channels{};
    probe::applyConfigBytes(channels, probe::ConfigBytes{209, 193, 161});
    probe::applyValueTable(channels, probe::parseValueTable(probesim::fullEdgeFrames()));
    return channels;
}

// The floor: the figures --stats computes, each active channel's timeline and statistics.
void BM_Statistics(benchmark::State& state) {
    const capture::Channels channels = fullCapture();
    for (auto _ : state) {
        for (const capture::ChannelRecord& channel : channels) {
            const capture::ChannelStats stats =
                capture::channelStatistics(capture::channelTimeline(channel));
            benchmark::DoNotOptimize(stats.periods);
        }
    }
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMicrosecond);

// --stats as printed: the figures and their lines.
void BM_StatisticsLines(benchmark::State& state) {
    const capture::Channels channels = fullCapture();
    for (auto _ : state) {
        const std::vector<std::string> lines = reports::statisticsLines(channels);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_StatisticsLines)->Unit(benchmark::kMicrosecond);

// 50 rules judged on the full capture; state.range(0) 1: every instance a violation.
void BM_JudgeFiftyRules(benchmark::State& state) {
    const capture::Channels channels = fullCapture();
    const std::vector<rules::Rule> list =
        bench::parsedRules(bench::fiftyRules(state.range(0) != 0));
    bench::VerdictCounts counts;
    for (auto _ : state) {
        const std::vector<rules::RuleVerdict> verdicts = rules::judgeRules(list, channels);
        counts = bench::countsOf(verdicts);
        benchmark::DoNotOptimize(verdicts.data());
    }
    state.counters["instances"] = static_cast<double>(counts.instances);
    state.counters["violations"] = static_cast<double>(counts.violations);
}
BENCHMARK(BM_JudgeFiftyRules)->ArgName("allViolate")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reading the 50 rules' file (toml++ and the checks of every key).
void BM_ParseFiftyRules(benchmark::State& state) {
    const std::string text = bench::fiftyRules(false);
    for (auto _ : state) {
        const rules::RulesFile file = rules::parseRules(text);
        benchmark::DoNotOptimize(file.rules.data());
    }
}
BENCHMARK(BM_ParseFiftyRules)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    bench::FloorRatioReporter reporter("BM_Statistics", bench::FloorRatioReporter::Figure::CpuTime,
                                       "CPU time");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
