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

// 50 rules, every measure on every channel and delays between them: with wide limits every
// instance passes; with narrow ones (a limit of 0 or of the least possible) every instance is
// a violation, so the verdicts list them all.
std::string fiftyRules(bool narrow) {
    constexpr std::array<const char*, 6> kMeasures{"period", "high",      "low",
                                                   "duty",   "frequency", "edges"};
    const auto limits = [narrow](const std::string& measure) -> std::string {
        if (measure == "edges") {
            return narrow ? "max = 1\n" : "min = 1\n";
        }
        if (measure == "duty") {
            return narrow ? "max = \"0.001 %\"\n" : "min = \"0 %\"\nmax = \"100 %\"\n";
        }
        if (measure == "frequency") {
            return narrow ? "max = \"0.001 Hz\"\n" : "min = \"0 Hz\"\nmax = \"5 MHz\"\n";
        }
        return narrow ? "max = \"1 ns\"\n" : "min = \"0 s\"\nmax = \"3000 s\"\n";
    };
    std::string text;
    int count = 0;
    for (int round = 0; count < 50; ++round) {
        for (int channel = 1; channel <= 3 && count < 50; ++channel) {
            for (const char* measure : kMeasures) {
                if (count == 50) {
                    break;
                }
                text += "[[rule]]\nchannel = " + std::to_string(channel) + "\nmeasure = \"" +
                        measure + "\"\n" + limits(measure);
                ++count;
            }
            if (count < 50) {
                text += "[[rule]]\nmeasure = \"delay\"\nfrom = \"" + std::to_string(channel) +
                        (round % 2 == 0 ? " rising" : " falling") + "\"\nto = \"" +
                        std::to_string(channel % 3 + 1) + " rising\"\n" + limits("delay");
                ++count;
            }
        }
    }
    return text;
}

std::vector<rules::Rule> parsed(const std::string& text) {
    const rules::RulesFile file = rules::parseRules(text);
    if (file.error || file.rules.size() != 50) {
        std::cerr << "the benchmark's rules do not read: "
                  << (file.error ? file.error->message : std::string("not 50 rules")) << '\n';
        std::abort();
    }
    return file.rules;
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
    const std::vector<rules::Rule> list = parsed(fiftyRules(state.range(0) != 0));
    std::size_t instances = 0;
    std::size_t violations = 0;
    for (auto _ : state) {
        const std::vector<rules::RuleVerdict> verdicts = rules::judgeRules(list, channels);
        instances = violations = 0;
        for (const rules::RuleVerdict& verdict : verdicts) {
            instances += static_cast<std::size_t>(verdict.instances);
            violations += verdict.violations.size();
        }
        benchmark::DoNotOptimize(verdicts.data());
    }
    state.counters["instances"] = static_cast<double>(instances);
    state.counters["violations"] = static_cast<double>(violations);
}
BENCHMARK(BM_JudgeFiftyRules)->ArgName("allViolate")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Reading the 50 rules' file (toml++ and the checks of every key).
void BM_ParseFiftyRules(benchmark::State& state) {
    const std::string text = fiftyRules(false);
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
