// Judging a simulation's dump far longer than the probe's table against 50 timing rules, beside
// the floor of reading the dump at its own times.
#include "bench/rules/fifty_rules.h"
#include "bench/support/floor_ratio_reporter.h"
#include "rules/judging.h"
#include "vcd/vcd_reader.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

// Three wires in 1 ns units over 2 s: a 100 kHz square wave, a 50 kHz one whose high time
// wanders by a few ns, and a 7 us one; 1.17 million edges, a thousand times a full table's.
const std::string& dumpText() {
    static const std::string kText = [] {
        std::string text = "$timescale 1 ns $end\n$scope module tb $end\n"
                           "$var wire 1 ! a $end\n$var wire 1 \" b $end\n$var wire 1 # c $end\n"
                           "$upscope $end\n$enddefinitions $end\n#0\n$dumpvars\n0!\n0\"\n0#\n"
                           "$end\n";
        constexpr std::int64_t kEnd = 2'000'000'000;
        std::int64_t a = 1000;
        std::int64_t b = 1000;
        std::int64_t c = 1000;
        bool highA = false;
        bool highB = false;
        bool highC = false;
        std::int64_t pulse = 0;
        while (a < kEnd || b < kEnd || c < kEnd) {
            const std::int64_t now = std::min({a, b, c});
            text += "#" + std::to_string(now) + "\n";
            if (a == now) {
                highA = !highA;
                text += highA ? "1!\n" : "0!\n";
                a += 5000;
            }
            if (b == now) {
                highB = !highB;
                text += highB ? "1\"\n" : "0\"\n";
                ++pulse;
                b += highB ? 10000 + pulse % 7 : 10000 - pulse % 7;
            }
            if (c == now) {
                highC = !highC;
                text += highC ? "1#\n" : "0#\n";
                c += highC ? 3000 : 4000;
            }
        }
        return text;
    }();
    return kText;
}

vcd::VcdTimelines readDump() {
    std::istringstream in(dumpText());
    return vcd::readVcdInItsUnits(in, {"a", "b", "c"});
}

rules::Timelines timelinesOf(vcd::VcdTimelines read) {
    rules::Timelines timelines;
    for (std::size_t c = 0; c < timelines.size(); ++c) {
        timelines[c] = std::move(read.channels[c]);
    }
    return timelines;
}

// The floor: reading the dump at its own times, every mapped edge kept.
void BM_ReadDump(benchmark::State& state) {
    std::size_t edges = 0;
    for (auto _ : state) {
        const vcd::VcdTimelines read = readDump();
        edges = read.channels[0].changes.size() + read.channels[1].changes.size() +
                read.channels[2].changes.size();
        benchmark::DoNotOptimize(read.channels.data());
    }
    state.counters["edges"] = static_cast<double>(edges);
}
BENCHMARK(BM_ReadDump)->Unit(benchmark::kMillisecond);

// 50 rules judged on the dump as read: its periods and edges worked out, then every rule;
// state.range(0) 1: every instance a violation.
void BM_JudgeDumpFiftyRules(benchmark::State& state) {
    const std::int64_t timescaleFs = readDump().timescaleFs;
    const rules::Timelines timelines = timelinesOf(readDump());
    const std::vector<rules::Rule> list =
        bench::parsedRules(bench::fiftyRules(state.range(0) != 0));
    bench::VerdictCounts counts;
    for (auto _ : state) {
        const std::vector<rules::RuleVerdict> verdicts =
            rules::judgeRules(list, rules::dumpSignals(timelines, timescaleFs));
        counts = bench::countsOf(verdicts);
        benchmark::DoNotOptimize(verdicts.data());
    }
    state.counters["instances"] = static_cast<double>(counts.instances);
    state.counters["violations"] = static_cast<double>(counts.violations);
}
BENCHMARK(BM_JudgeDumpFiftyRules)
    ->ArgName("allViolate")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// What check does with the dump before writing: reading it and judging the 50 rules.
void BM_ReadAndJudgeDump(benchmark::State& state) {
    const std::vector<rules::Rule> list = bench::parsedRules(bench::fiftyRules(false));
    for (auto _ : state) {
        vcd::VcdTimelines read = readDump();
        const std::int64_t timescaleFs = read.timescaleFs;
        const std::vector<rules::RuleVerdict> verdicts =
            rules::judgeRules(list, rules::dumpSignals(timelinesOf(std::move(read)), timescaleFs));
        benchmark::DoNotOptimize(verdicts.data());
    }
}
BENCHMARK(BM_ReadAndJudgeDump)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    dumpText();
    bench::FloorRatioReporter reporter("BM_ReadDump", bench::FloorRatioReporter::Figure::CpuTime,
                                       "CPU time");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
