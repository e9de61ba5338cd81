// The --json document of a full capture (three channels of 192 rows, with statistics), as
// `show --json --stats` prints it, laid out compact and indented: the time to build the facts and
// write the text (BM_Json*), the time to write the text of facts already built
// (BM_JsonText*), and the bytes. The compact layout is the floor the others are given against.
#include "bench/display/full_capture.h"
#include "bench/support/floor_ratio_reporter.h"
#include "cli/capture_json.h"
#include "cli/json_document.h"

#include <benchmark/benchmark.h>

#include <QJsonObject>

#include <string>

namespace {

void documentIn(benchmark::State& state, cli::JsonLayout layout, bool factsBuilt) {
    const capture::Channels channels = bench::fullCapture();
    const cli::CaptureFacts facts{"full.qcap", true, {}, {}, {}};
    const QJsonObject built = cli::captureJson(channels, facts);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = cli::jsonDocumentText(
            cli::Command::Show, factsBuilt ? built : cli::captureJson(channels, facts), layout);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_JsonCompact(benchmark::State& state) {
    documentIn(state, cli::JsonLayout::Compact, false);
}
BENCHMARK(BM_JsonCompact)->Unit(benchmark::kMillisecond);

void BM_JsonIndented(benchmark::State& state) {
    documentIn(state, cli::JsonLayout::Indented, false);
}
BENCHMARK(BM_JsonIndented)->Unit(benchmark::kMillisecond);

void BM_JsonTextCompact(benchmark::State& state) {
    documentIn(state, cli::JsonLayout::Compact, true);
}
BENCHMARK(BM_JsonTextCompact)->Unit(benchmark::kMillisecond);

void BM_JsonTextIndented(benchmark::State& state) {
    documentIn(state, cli::JsonLayout::Indented, true);
}
BENCHMARK(BM_JsonTextIndented)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    bench::FloorRatioReporter reporter("BM_JsonCompact", bench::FloorRatioReporter::Figure::CpuTime,
                                       "CPU time to build and write the document");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
