// quonstrel-cli comparing a capture with a simulation's dump of 100 MB, three of its 64 signals
// mapped, beside the floor of reading the same file once: wc -l. Both run as whole programs,
// timed and with their peak memory.
#include "bench/support/floor_ratio_reporter.h"
#include "bench/support/timed_run.h"
#include "capture/capture_file.h"
#include "tests/capture/capture_builder.h"
#include "tests/support/bin_folder.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

constexpr std::size_t kDumpBytes = 100u << 20;
constexpr int kSignals = 64;

// The dump: 61 lines that change at every step of 5 us, and three slow signals (pwm0..pwm2)
// that toggle every 5 ms, 2.7 s of simulation in 1 ns units.
struct Files {
    // Declared first because members are initialized in this order and the three paths below are
    // taken from it.
    TempDir dir;
    std::string dump = dir.file("sim.vcd");
    std::string capture = dir.file("board.qcap");
    std::string rules = dir.file("board.toml");

    Files() {
        std::ofstream out(dump);
        out << "$date today $end\n$version bench $end\n$timescale 1ns $end\n"
               "$scope module tb $end\n$scope module dut $end\n";
        for (int s = 0; s < kSignals; ++s) {
            const std::string name = s < 3 ? "pwm" + std::to_string(s) : "d" + std::to_string(s);
            out << "$var wire 1 " << code(s) << " " << name << " $end\n";
        }
        out << "$upscope $end\n$upscope $end\n$enddefinitions $end\n#0\n$dumpvars\n";
        for (int s = 0; s < kSignals; ++s) {
            out << '0' << code(s) << '\n';
        }
        out << "$end\n";
        // Counts the bytes of the steps alone, not the header, and is tested between steps, so the
        // dump ends on a whole step slightly past kDumpBytes.
        std::size_t written = 0;
        std::string step;
        // t passes 2^31 before the size is reached, so it needs 64 bits. A late step is about 195
        // bytes, a 12-byte time line and 61 changes of 3 bytes, which makes some 538,000 steps of
        // 5 us.
        for (std::int64_t t = 5000; written < kDumpBytes; t += 5000) {
            step = "#" + std::to_string(t) + "\n";
            for (int s = 3; s < kSignals; ++s) {
                // Neighbouring lines hold opposite levels and each flips at the next step: at t =
                // 5000, s = 3 gives 4, even, so '1', and s = 4 gives '0'.
                step += ((t / 5000 + s) % 2 == 0 ? '1' : '0') + code(s) + "\n";
            }
            // Holds at every 1000th step. The slow signals rise at 5 ms, fall at 10 ms and rise
            // again at 15 ms, all three together.
            if (t % 5'000'000 == 0) {
                for (int s = 0; s < 3; ++s) {
                    step += ((t / 5'000'000) % 2 == 1 ? '1' : '0') + code(s) + "\n";
                }
            }
            out << step;
            written += step.size();
        }
        // The capture of the slow signals' first 192 periods.
        capture_test::Rows rows;
        for (std::int64_t k = 0; k < 192; ++k) {
            // In microseconds: row 0 is the rise at 5 ms and the fall at 10 ms, and row 191 ends
            // at 1.92 s, well inside the dump.
            rows.push_back(capture_test::row(5000 + 10000 * k, 10000 + 10000 * k));
        }
        const capture::ChannelRecord channel = capture_test::channel(true, false, rows);
        std::ofstream(capture) << capture::captureFileText({channel, channel, channel});
        // Each slow signal's period, high and low, exactly as simulated.
        std::ofstream judged(rules);
        for (int c = 1; c <= 3; ++c) {
            for (const char* measure : {"period", "high", "low"}) {
                // Only "period" begins with p. Equal min and max leave no tolerance, so a single
                // period, high or low off by any amount would be a violation.
                judged << "[[rule]]\nchannel = " << c << "\nmeasure = \"" << measure
                       << "\"\nmin = \"" << (measure[0] == 'p' ? "10 ms" : "5 ms") << "\"\nmax = \""
                       << (measure[0] == 'p' ? "10 ms" : "5 ms") << "\"\n";
            }
        }
    }

    // One printable character per signal, '!' for 0 up to '`' for 63, which keeps every change
    // line at 3 bytes.
    static std::string code(int s) { return std::string(1, static_cast<char>('!' + s)); }
};

// The first call writes all the files; later calls return the same ones.
const Files& files() {
    static const Files kMade;
    return kMade;
}

void report(benchmark::State& state, const bench::Timed& run) {
    // A failed run sets no time, and FloorRatioReporter leaves out runs with an error; if the
    // floor itself fails, no ratios are printed.
    if (run.wallS < 0) {
        state.SkipWithError("the run failed");
        return;
    }
    state.SetIterationTime(run.wallS);
    state.counters["peak_kB"] = static_cast<double>(run.peakKb);
    state.counters["cpu_s"] = run.cpuS;
}

void BM_WcLines(benchmark::State& state) {
    for (auto _ : state) {
        report(state, bench::timedRun({"/usr/bin/wc", "-l", files().dump}, files().dir.path(), 0));
    }
}
// Manual time is needed because the work happens in a child process. Each repetition is one whole
// run, and the ratios use the median of the three.
BENCHMARK(BM_WcLines)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

void BM_CompareWithTheDump(benchmark::State& state) {
    for (auto _ : state) {
        // Exit status 0 is expected; with any other, timedRun gives a negative wall time and
        // report marks the benchmark as failed.
        report(state, bench::timedRun({binFolder() + "/quonstrel-cli", "compare", files().dump,
                                       files().capture, "--map", "1=pwm0", "--map", "2=pwm1",
                                       "--map", "3=tb.dut.pwm2"},
                                      files().dir.path(), 0));
    }
}
BENCHMARK(BM_CompareWithTheDump)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

// check judging the same dump against nine rules, at its own times.
void BM_CheckTheDump(benchmark::State& state) {
    for (auto _ : state) {
        report(state, bench::timedRun({binFolder() + "/quonstrel-cli", "check", files().rules,
                                       files().dump, "--map", "1=pwm0", "--map", "2=pwm1", "--map",
                                       "3=tb.dut.pwm2"},
                                      files().dir.path(), 0));
    }
}
BENCHMARK(BM_CheckTheDump)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Makes the dump before any benchmark starts, so that none of them includes writing it.
    files();
    // The name must match the floor's function exactly, or Finalize finds no floor and prints no
    // ratios. RealTime picks the manual time set in report.
    bench::FloorRatioReporter reporter("BM_WcLines", bench::FloorRatioReporter::Figure::RealTime,
                                       "Wall time");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
