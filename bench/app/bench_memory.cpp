// The most memory the programs hold for one download, each run in a process of its own and
// measured by the system (peak resident set, ru_maxrss from wait4):
//   - a full, legitimate table (576 frames, 20.7 kB) from the unpaced virtual probe: the floor,
//     measured again for each repetition;
//   - a probe that floods its table reply (--fault flood: table lines for ever, never the end
//     mark, at full speed), and one that floods empty frames (--fault flood-empty).
// quonstrel-cli ends at the reply's bound and exits. The main window (offscreen, "Conectar"
// then "Descargar", in a child process of this program) ends the download there too and then
// goes on reading the flood for kFloodWatchMs, so its figure covers the flood after the error.
#include "app/main_window.h"
#include "app/probe_controller.h"
#include "bench/support/work_folder.h"
#include "probe/probe_link.h"
#include "tests/support/bin_folder.h"
#include "tests/support/command_end.h"
#include "tests/support/peak_memory.h"
#include "tests/support/virtual_probe_process.h"
#include "ui/dialogs.h"
#include "ui/settings_store.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using bench::NoteDialogs;
using bench::WorkFolder;

// How long the window goes on reading a flood after its download was cut off.
constexpr int kFloodWatchMs = 5000;
constexpr const char* kWindowRun = "--window-run";

// The virtual probe's arguments for a case: the full table, or a flood.
std::vector<std::string> simArguments(const std::string& fault) {
    if (fault.empty()) {
        return {"--capture", "full"};
    }
    return {"--fault", fault};
}

// In the child: the window downloads once from a probe started with simArguments(fault).
// Prints how many bytes of flood it read after the error; exits 0 when the download ended as
// it should (whole, or cut off at the reply's bound).
int windowRun(const std::string& fault) {
    WorkFolder work;
    NoteDialogs dialogs;
    ui::Dialogs::install(&dialogs);
    const VirtualProbeProcess sim(simArguments(fault));
    ui::SettingsStore store(work.file("quonstcfg"));
    store.writeString(QStringLiteral("Probe"), QStringLiteral("Device"),
                      QString::fromStdString(sim.device()));
    int status = 0;
    {
        app::MainWindow window(store);
        window.show();
        app::ProbeController& controller = *window.findChild<app::ProbeController*>();
        window.findChild<QPushButton*>(QStringLiteral("connectButton"))->click();
        waitForCommandEnd(controller);
        window.findChild<QPushButton*>(QStringLiteral("downloadButton"))->click();
        waitForCommandEnd(controller);
        const bool cutOff = dialogs.said.size() == 1 && dialogs.said.front().contains("65536");
        if (fault.empty() ? !dialogs.said.isEmpty() : !cutOff) {
            std::cerr << dialogs.said.join(QStringLiteral("; ")).toStdString() << '\n';
            status = 1;
        }
        if (!fault.empty()) {
            QEventLoop loop;
            QTimer::singleShot(kFloodWatchMs, &loop, &QEventLoop::quit);
            loop.exec();
            std::cout << controller.link().trace().leftOut() << std::endl;
        }
        window.close();
    }
    ui::Dialogs::install(nullptr);
    return status;
}

enum class Program { Cli, Window };

// One download's peak; the bytes of flood read after the error on standard output.
MeasuredRun measure(Program program, const std::string& fault) {
    WorkFolder work;
    if (program == Program::Window) {
        return runMeasured("/proc/self/exe", {kWindowRun, fault.empty() ? "-" : fault},
                           std::filesystem::current_path().string());
    }
    const VirtualProbeProcess sim(simArguments(fault));
    return runMeasured(binFolder() + "/quonstrel-cli",
                       {"--port", sim.device(), "download", "--report", "/dev/null"},
                       std::filesystem::current_path().string());
}

// The latest full-table peak of each program: the floor of its flood figures.
std::map<Program, long> g_floors;

void BM_PeakMemory(benchmark::State& state, Program program, const std::string& fault) {
    for (auto _ : state) {
        if (fault.empty() || !g_floors.contains(program)) {
            const MeasuredRun full = measure(program, {});
            g_floors[program] = full.exitCode == 0 ? full.peakKb : 0;
        }
        const long floor = g_floors[program];
        const MeasuredRun run =
            fault.empty() ? MeasuredRun{0, {}, {}, floor} : measure(program, fault);
        const int expected = program == Program::Cli && !fault.empty() ? 3 : 0;
        if (floor == 0 || run.exitCode != expected) {
            state.SkipWithError(("the download did not end as it should: " + run.err).c_str());
            return;
        }
        state.SetIterationTime(1);
        state.counters["peak_MB"] = static_cast<double>(run.peakKb) / 1024;
        state.counters["vs_full"] = static_cast<double>(run.peakKb) / static_cast<double>(floor);
        if (program == Program::Window && !fault.empty()) {
            state.counters["flood_after_MB"] = std::stod(run.out) / (1024 * 1024);
        }
    }
}

BENCHMARK_CAPTURE(BM_PeakMemory, CliFullTable, Program::Cli, "")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_PeakMemory, CliFlood, Program::Cli, "flood")->Iterations(1)->UseManualTime();
BENCHMARK_CAPTURE(BM_PeakMemory, CliFloodEmpty, Program::Cli, "flood-empty")
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_PeakMemory, WindowFullTable, Program::Window, "")
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_PeakMemory, WindowFlood, Program::Window, "flood")
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_PeakMemory, WindowFloodEmpty, Program::Window, "flood-empty")
    ->Iterations(1)
    ->UseManualTime();

// download --repeat N --json against the unpaced virtual probe's demo capture, the document
// sent to /dev/null (a shell that execs the tool, so the peak is the tool's own): the most
// memory held for N rounds, against one round measured in the same run (the floor).
long g_oneRoundKb = 0;
constexpr int kRepeatGiveUpMs = 600000;

MeasuredRun measureRounds(int rounds) {
    WorkFolder work;
    const VirtualProbeProcess sim;
    const std::string command = "exec '" + binFolder() + "/quonstrel-cli' --port '" + sim.device() +
                                "' download --repeat " + std::to_string(rounds) +
                                " --json > /dev/null";
    return runMeasured("/bin/sh", {"-c", command}, std::filesystem::current_path().string(),
                       kRepeatGiveUpMs);
}

void BM_RepeatJsonPeakMemory(benchmark::State& state) {
    const int rounds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (rounds == 1 || g_oneRoundKb == 0) {
            const MeasuredRun one = measureRounds(1);
            g_oneRoundKb = one.exitCode == 0 ? one.peakKb : 0;
        }
        const MeasuredRun run =
            rounds == 1 ? MeasuredRun{0, {}, {}, g_oneRoundKb} : measureRounds(rounds);
        if (g_oneRoundKb == 0 || run.exitCode != 0) {
            state.SkipWithError(("the rounds did not end as they should: " + run.err).c_str());
            return;
        }
        state.SetIterationTime(1);
        state.counters["peak_MB"] = static_cast<double>(run.peakKb) / 1024;
        state.counters["vs_one_round"] =
            static_cast<double>(run.peakKb) / static_cast<double>(g_oneRoundKb);
    }
}

BENCHMARK(BM_RepeatJsonPeakMemory)->Arg(1)->Arg(100)->Arg(1000)->Iterations(1)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (argc == 3 && std::strcmp(argv[1], kWindowRun) == 0) {
        QApplication app(argc, argv);
        return windowRun(std::strcmp(argv[2], "-") == 0 ? std::string() : argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
