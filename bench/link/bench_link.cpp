// The serial link against the virtual probe on a pseudo-terminal:
//   - the CPU a wait for a silent probe takes (a 2 s silence), beside the same 2 s on an idle
//     Qt event loop: the floor of any wait on this loop;
//   - a full table sent as fast as the pseudo-terminal takes it: the time from the end of the
//     reply (the last character read, the wait over) to the values report built, beside the
//     same framing, parsing and report from the frames in memory.
#include "cli/run_to_end.h"
#include "probe/probe_commands.h"
#include "probe/probe_link.h"
#include "probe/reply_framer.h"
#include "probe/value_table.h"
#include "reports/values_report.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_probe_process.h"
#include "tools/probe-sim/demo_capture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSilenceMs = 2000;

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// CPU of the whole process over a span of wall time, in percent of one core.
template <typename Run> void reportCpu(benchmark::State& state, const Run& run) {
    const double cpu = processCpuSeconds();
    const Clock::time_point start = Clock::now();
    run();
    const double wall = secondsSince(start);
    state.SetIterationTime(wall);
    state.counters["cpu_pct"] = 100.0 * (processCpuSeconds() - cpu) / wall;
}

void BM_SilentProbeWait(benchmark::State& state) {
    for (auto _ : state) {
        TempDir dir;
        const VirtualProbeProcess sim({"--fault", "silent"});
        probe::ProbeLink link;
        link.setTraceFileName(QString::fromStdString(dir.file("Quonstrel.trc")));
        link.setTimeoutMs(kSilenceMs);
        link.open(QString::fromStdString(sim.device()));
        std::optional<probe::ProbeLink::WaitResult> result;
        reportCpu(state, [&] {
            result = cli::runToEnd<probe::ProbeLink::WaitResult>([&link](const auto& done) {
                link.send("W", &link,
                          [done](probe::ProbeLink::WaitResult ended, const probe::CommandFailure&) {
                              done(ended);
                          });
            });
        });
        if (result != probe::ProbeLink::WaitResult::TimedOut) {
            state.SkipWithError("the silent probe's wait did not time out");
            return;
        }
    }
}
BENCHMARK(BM_SilentProbeWait)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kSecond);

void BM_IdleEventLoop(benchmark::State& state) {
    for (auto _ : state) {
        reportCpu(state, [] {
            QEventLoop loop;
            QTimer::singleShot(kSilenceMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        });
    }
}
BENCHMARK(BM_IdleEventLoop)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kSecond);

void BM_FullTableToReport(benchmark::State& state) {
    for (auto _ : state) {
        TempDir dir;
        const VirtualProbeProcess sim({"--capture", "full"});
        probe::ProbeLink link;
        link.setTraceFileName(QString::fromStdString(dir.file("Quonstrel.trc")));
        link.open(QString::fromStdString(sim.device()));
        probe::ProbeCommands commands(link);
        // The last wait to end is the one for "X": its last character has been read.
        Clock::time_point replyEnded;
        QObject::connect(&link, &probe::ProbeLink::waitFinished,
                         [&replyEnded] { replyEnded = Clock::now(); });
        const Clock::time_point start = Clock::now();
        capture::Channels channels{};
        const std::optional<probe::DownloadResult> result = cli::runToEnd<probe::DownloadResult>(
            [&](const auto& done) { commands.download(channels, {}, done); });
        const std::vector<std::string> report = reports::valuesReport(channels);
        const Clock::time_point built = Clock::now();
        if (!result || result->error || result->wait != probe::WaitResult::Done ||
            link.replyLines().size() != std::size_t{3} * capture::kEdgeCapacity) {
            state.SkipWithError("the full table did not arrive");
            return;
        }
        benchmark::DoNotOptimize(report);
        state.SetIterationTime(std::chrono::duration<double>(built - replyEnded).count());
        state.counters["download_s"] = std::chrono::duration<double>(built - start).count();
    }
}
BENCHMARK(BM_FullTableToReport)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// The floor: the same table's frames framed, parsed and reported with no line in between.
void BM_FullTableFramesToReport(benchmark::State& state) {
    std::string reply;
    for (const std::string& frame : probesim::fullEdgeFrames()) {
        reply += frame + "\r\n";
    }
    reply += '^';
    for (auto _ : state) {
        probe::ReplyFramer framer;
        framer.feed(reply);
        capture::Channels channels{};
        probe::applyValueTable(channels, probe::parseValueTable(framer.lines()));
        const std::vector<std::string> report = reports::valuesReport(channels);
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_FullTableFramesToReport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
