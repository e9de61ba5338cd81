// quonstrel-cli as a script runs it, process by process, beside the floor of any front end: a
// small C program (floor_probe.c) that opens the device raw, sends the commands and reads each
// reply to its end mark, nothing more. Every case is one whole run of a program, timed from
// before fork to its exit (wall time; the child's CPU beside it); the virtual probe is started
// before the clock.
//   - BM_FloorVersion: the floor sends "W" to the unpaced virtual probe;
//   - BM_CoreApplicationFloor: an empty QCoreApplication (core_application_floor.cpp), the
//     floor of any program on QtCore;
//   - BM_CliStartUp: quonstrel-cli --help, the tool's own start-up (the programs' loading and
//     the usage written);
//   - BM_CliStartUpToPort: quonstrel-cli version on a device that does not exist, the tool's
//     start-up up to the line: the same, with Qt's application object and the port's open,
//     which fails at once (exit status 4);
//   - BM_CliVersion: quonstrel-cli version, against the same probe;
//   - BM_FloorPacedDownload: the floor sends "C", waits the designed 50 ms pause, sends "X",
//     to the virtual probe paced at 19200 baud with its full table: the wire time plus the
//     pause;
//   - BM_CliPacedDownload: quonstrel-cli download --report /dev/null, against the same.
// After the usual lines the goals are worked out from the medians.
#include "bench/support/timed_run.h"
#include "tests/support/bin_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_probe_process.h"

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The designed pause between "C" and "X" (probe::ProbeCommands::kPauseMs).
constexpr const char* kPauseMs = "50";
// quonstrel-cli's exit status for a port that cannot be opened.
constexpr int kCannotOpen = 4;

// One case: a fresh virtual probe with probeArguments, then the program's run, timed.
void runCase(benchmark::State& state, const std::vector<std::string>& probeArguments,
             const std::vector<std::string>& programArguments, bool needsProbe = true,
             int expectedStatus = 0) {
    for (auto _ : state) {
        TempDir work;
        std::optional<VirtualProbeProcess> sim;
        std::vector<std::string> arguments = programArguments;
        if (needsProbe) {
            sim.emplace(probeArguments);
            for (std::string& argument : arguments) {
                if (argument == "DEVICE") {
                    argument = sim->device();
                }
            }
        }
        const bench::Timed run = bench::timedRun(arguments, work.path().string(), expectedStatus);
        if (run.wallS < 0) {
            state.SkipWithError(("the run failed: " + arguments.front()).c_str());
            return;
        }
        state.SetIterationTime(run.wallS);
        state.counters["child_cpu_ms"] = run.cpuS * 1e3;
    }
}

std::string program(const char* name) {
    return binFolder() + "/" + name;
}

const std::vector<std::string> kUnpaced{};
const std::vector<std::string> kPacedFullTable{"--capture", "full", "--pace"};

void BM_FloorVersion(benchmark::State& state) {
    runCase(state, kUnpaced, {program("quonstrel-bench-floor-probe"), "DEVICE", "W"});
}

void BM_CoreApplicationFloor(benchmark::State& state) {
    runCase(state, kUnpaced, {program("quonstrel-bench-core-floor")}, false);
}

void BM_CliStartUp(benchmark::State& state) {
    runCase(state, kUnpaced, {program("quonstrel-cli"), "--help"}, false);
}

void BM_CliStartUpToPort(benchmark::State& state) {
    runCase(state, kUnpaced,
            {program("quonstrel-cli"), "--port", "/dev/quonstrel-no-such-port", "version"}, false,
            kCannotOpen);
}

void BM_CliVersion(benchmark::State& state) {
    runCase(state, kUnpaced, {program("quonstrel-cli"), "--port", "DEVICE", "version"});
}

void BM_FloorPacedDownload(benchmark::State& state) {
    runCase(state, kPacedFullTable,
            {program("quonstrel-bench-floor-probe"), "DEVICE", "--pause", kPauseMs, "C", "X"});
}

void BM_CliPacedDownload(benchmark::State& state) {
    runCase(state, kPacedFullTable,
            {program("quonstrel-cli"), "--port", "DEVICE", "download", "--report", "/dev/null"});
}

constexpr int kQuickRuns = 21;
constexpr int kPacedRuns = 3;

BENCHMARK(BM_FloorVersion)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kQuickRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreApplicationFloor)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kQuickRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliStartUp)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kQuickRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliStartUpToPort)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kQuickRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliVersion)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kQuickRuns)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorPacedDownload)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kPacedRuns)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_CliPacedDownload)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kPacedRuns)
    ->Unit(benchmark::kSecond);

// The usual lines, then each goal from the medians of the same run.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    GoalReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate &&
                run.aggregate_name == "median") {
                m_medianMs[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * 1e3 /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        const auto known = [this](const char* name) { return m_medianMs.contains(name); };
        if (known("BM_FloorVersion") && known("BM_CliVersion") && known("BM_CliStartUp")) {
            const double floor = m_medianMs["BM_FloorVersion"];
            const double cli = m_medianMs["BM_CliVersion"];
            const double startUp = m_medianMs["BM_CliStartUp"];
            out << "\nversion (medians): quonstrel-cli " << cli << " ms, x" << cli / floor
                << " the floor (" << floor << " ms); its start-up " << startUp << " ms, x"
                << startUp / floor << " the floor; version - start-up " << cli - startUp
                << " ms (goal: at most 5 ms)\n";
            if (known("BM_CoreApplicationFloor")) {
                const double core = m_medianMs["BM_CoreApplicationFloor"];
                out << "  an empty QCoreApplication " << core << " ms; --help x" << startUp / core
                    << " it, version x" << cli / core << " it\n";
            }
            if (known("BM_CliStartUpToPort")) {
                const double toPort = m_medianMs["BM_CliStartUpToPort"];
                out << "  start-up up to the port " << toPort << " ms, x" << toPort / floor
                    << " the floor; version - that " << cli - toPort << " ms\n";
            }
        }
        if (known("BM_FloorPacedDownload") && known("BM_CliPacedDownload")) {
            const double floor = m_medianMs["BM_FloorPacedDownload"];
            const double cli = m_medianMs["BM_CliPacedDownload"];
            out << "paced full download (medians): quonstrel-cli " << cli << " ms, x" << cli / floor
                << " the floor (" << floor << " ms: wire time and the 50 ms pause); " << cli - floor
                << " ms over it (goal: at most 60 ms)\n";
        }
    }

private:
    std::map<std::string, double> m_medianMs;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
