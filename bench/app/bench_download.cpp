// What a full value table costs in CPU while it arrives at the probe's real line rate: the
// virtual probe, paced at 19200 baud, plays its built-in full table (576 frames, 20.7 kB,
// about 11 s on the wire), downloaded by
//   - the main window, offscreen ("Descargar": options, pause, table, report window),
//   - the bare link and probe commands, no window: the floor of any front end on Qt,
//   - quonstrel-cli, a separate process, for the figure the window is held to.
// The figure is CPU time (user + system, getrusage) per second of wall time, in percent of one
// core. For the window and the link it is measured from the first received frame to the
// last, that is while the table arrives; quonstrel-cli is measured over its whole run.
#include "app/main_window.h"
#include "app/probe_controller.h"
#include "app/status_panels.h"
#include "bench/support/timed_run.h"
#include "bench/support/work_folder.h"
#include "cli/run_to_end.h"
#include "probe/link_monitor.h"
#include "probe/probe_commands.h"
#include "probe/probe_link.h"
#include "tests/support/bin_folder.h"
#include "tests/support/command_end.h"
#include "tests/support/virtual_probe_process.h"
#include "ui/dialogs.h"
#include "ui/settings_store.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using bench::NoteDialogs;
using bench::WorkFolder;
using Clock = std::chrono::steady_clock;

constexpr int kFullTableFrames = 3 * capture::kEdgeCapacity;

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return bench::cpuSeconds(usage);
}

struct Span {
    double cpuS = 0;
    double wallS = 0;
};

// CPU and wall time from the link's first received-frames count to its full-table count.
class ArrivalMeter {
public:
    explicit ArrivalMeter(probe::LinkMonitor& monitor) {
        QObject::connect(&monitor, &probe::LinkMonitor::framesReceived, &m_context,
                         [this](int count) {
                             if (!m_start) {
                                 m_start = {processCpuSeconds(), Clock::now()};
                             }
                             if (count == kFullTableFrames) {
                                 m_end = {processCpuSeconds(), Clock::now()};
                             }
                         });
    }

    std::optional<Span> span() const {
        if (!m_start || !m_end) {
            return std::nullopt;
        }
        return Span{m_end->cpu - m_start->cpu,
                    std::chrono::duration<double>(m_end->at - m_start->at).count()};
    }

private:
    struct Mark {
        double cpu = 0;
        Clock::time_point at;
    };
    QObject m_context;
    std::optional<Mark> m_start;
    std::optional<Mark> m_end;
};

void report(benchmark::State& state, const Span& span) {
    state.SetIterationTime(span.wallS);
    state.counters["cpu_pct"] = 100.0 * span.cpuS / span.wallS;
    state.counters["wire_s"] = span.wallS;
}

// A paced virtual probe with the full table.
VirtualProbeProcess fullTableProbe() {
    return VirtualProbeProcess({"--capture", "full", "--pace"});
}

void BM_FullTableWindow(benchmark::State& state) {
    for (auto _ : state) {
        WorkFolder work;
        NoteDialogs dialogs;
        ui::Dialogs::install(&dialogs);
        const VirtualProbeProcess sim = fullTableProbe();
        ui::SettingsStore store(work.file("quonstcfg"));
        store.writeString(QStringLiteral("Probe"), QStringLiteral("Device"),
                          QString::fromStdString(sim.device()));
        std::optional<Span> span;
        {
            app::MainWindow window(store);
            window.show();
            app::ProbeController& controller = *window.findChild<app::ProbeController*>();
            window.findChild<QPushButton*>(QStringLiteral("connectButton"))->click();
            waitForCommandEnd(controller);
            ArrivalMeter meter(controller.monitor());
            window.findChild<QPushButton*>(QStringLiteral("downloadButton"))->click();
            waitForCommandEnd(controller);
            span = meter.span();
            window.close();
        }
        ui::Dialogs::install(nullptr);
        if (!dialogs.said.isEmpty() || !span) {
            state.SkipWithError(("the download did not complete: " +
                                 dialogs.said.join(QStringLiteral("; ")).toStdString())
                                    .c_str());
            return;
        }
        report(state, *span);
    }
}
BENCHMARK(BM_FullTableWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// One change of the "Recibidas N" text in the status bar, painted: what the window adds to the
// line's cost, ten times a second while a table arrives.
void BM_ProgressText(benchmark::State& state) {
    WorkFolder work;
    NoteDialogs dialogs;
    ui::Dialogs::install(&dialogs);
    ui::SettingsStore store(work.file("quonstcfg"));
    {
        app::MainWindow window(store);
        window.show();
        QCoreApplication::processEvents();
        int count = 0;
        for (auto _ : state) {
            window.findChild<app::StatusPanels*>(QStringLiteral("statusBar"))
                ->setText(6, QStringLiteral("Recibidas %1").arg(++count));
            QCoreApplication::processEvents();
        }
        window.close();
    }
    ui::Dialogs::install(nullptr);
}
BENCHMARK(BM_ProgressText)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_FullTableLink(benchmark::State& state) {
    for (auto _ : state) {
        WorkFolder work;
        const VirtualProbeProcess sim = fullTableProbe();
        probe::ProbeLink link;
        probe::LinkMonitor monitor(link);
        link.setTraceFileName(work.file("Quonstrel.trc"));
        link.open(QString::fromStdString(sim.device()));
        probe::ProbeCommands commands(link);
        capture::Channels channels{};
        ArrivalMeter meter(monitor);
        const std::optional<probe::DownloadResult> result = cli::runToEnd<probe::DownloadResult>(
            [&](const auto& done) { commands.download(channels, {}, done); });
        const std::optional<Span> span = meter.span();
        if (!result || result->error || result->wait != probe::WaitResult::Done || !span) {
            state.SkipWithError("the download did not complete");
            return;
        }
        report(state, *span);
    }
}
BENCHMARK(BM_FullTableLink)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_FullTableCli(benchmark::State& state) {
    for (auto _ : state) {
        WorkFolder work;
        const VirtualProbeProcess sim = fullTableProbe();
        std::vector<std::string> arguments{binFolder() + "/quonstrel-cli",
                                           "--port",
                                           sim.device(),
                                           "download",
                                           "--report",
                                           "/dev/null"};
        const bench::Timed run =
            bench::timedRun(arguments, std::filesystem::current_path().string(), 0);
        if (run.wallS < 0) {
            state.SkipWithError("quonstrel-cli did not complete the download");
            return;
        }
        report(state, {run.cpuS, run.wallS});
    }
}
BENCHMARK(BM_FullTableCli)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
