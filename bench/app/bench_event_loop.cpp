// How long the main window's event loop goes without getting back to its timers: a precise
// 1 ms timer runs beside the window, and the figure is its worst lateness, the longest gap
// between two of its firings less the interval. Whatever holds the loop (a sleep, a long
// handler, a paint) shows as lateness; a window that stays under 16 ms never misses a frame.
//   - BM_IdleLoop: the window shown with nothing to do, for as long as a full download takes:
//     the floor, what the system's scheduling alone costs the timer on this machine.
//   - BM_PacedDownload: "Descargar" against the virtual probe paced at 19200 baud with its
//     full table (576 frames, about 11 s on the wire): options, pause, table, values window.
//   - BM_RedrawFinest: "Redibujar" at "50 uS" (a picture about ten million pixels wide) over a
//     full capture of three channels of 192 rows.
// The figures are printed in milliseconds and as multiples of the floor's from the same run.
#include "app/diagram_panel.h"
#include "app/main_window.h"
#include "app/probe_controller.h"
#include "bench/display/full_capture.h"
#include "bench/support/floor_ratio_reporter.h"
#include "bench/support/work_folder.h"
#include "capture/capture_document.h"
#include "reports/ui/values_window.h"
#include "tests/support/virtual_probe_process.h"
#include "ui/dialogs.h"
#include "ui/settings_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace {

using bench::NoteDialogs;
using bench::WorkFolder;

constexpr int kTickMs = 1;
// About what the paced full table takes, so the floor has the same chances of a late wake-up.
constexpr int kIdleMs = 11000;
// What is still painted after the last step: the values window, the diagram's repaint.
constexpr int kSettleMs = 300;
constexpr int kGiveUpMs = 60000;

// The timer whose lateness is the measure.
class LatenessProbe {
public:
    LatenessProbe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    void start() {
        m_worstNs = 0;
        m_worstAtNs = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }

    // The worst lateness since start(), in milliseconds.
    double stop() {
        tick();
        m_timer.stop();
        return static_cast<double>(m_worstNs) / 1e6;
    }
    // When it ended, in seconds from start(): what held the loop then is the one to look at.
    double worstAtS() const { return static_cast<double>(m_worstAtNs) / 1e9; }

private:
    void tick() {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 late = now - m_last - qint64{kTickMs} * 1000000;
        if (late > m_worstNs) {
            m_worstNs = late;
            m_worstAtNs = now;
        }
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worstNs = 0;
    qint64 m_worstAtNs = 0;
};

// Runs the event loop until done() holds, or for ms when done is empty; false when it gave up.
bool runLoop(const std::function<bool()>& done, int ms) {
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    bool reached = !done;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done && done()) {
            reached = true;
            loop.quit();
        } else if (clock.elapsed() >= ms) {
            loop.quit();
        }
    });
    poll.start(5);
    loop.exec();
    return reached;
}

// A main window in a working folder of its own, its boxes answered and noted.
class Window {
public:
    explicit Window(const std::string& device = {}) {
        ui::Dialogs::install(&m_dialogs);
        if (!device.empty()) {
            m_store.writeString(QStringLiteral("Probe"), QStringLiteral("Device"),
                                QString::fromStdString(device));
        }
        m_window.emplace(m_store);
        m_window->show();
        runLoop({}, 100);
    }
    ~Window() {
        m_window->close();
        m_window.reset();
        ui::Dialogs::install(nullptr);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    app::MainWindow& main() { return *m_window; }
    QPushButton& button(const char* name) {
        return *m_window->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // The button clicked from the event loop, as a hand would.
    void clickLater(const char* name) { QTimer::singleShot(0, &button(name), &QPushButton::click); }
    const QStringList& said() const { return m_dialogs.said; }

private:
    WorkFolder m_work;
    NoteDialogs m_dialogs;
    ui::SettingsStore m_store{m_work.file("quonstcfg")};
    std::optional<app::MainWindow> m_window;
};

void BM_IdleLoop(benchmark::State& state) {
    for (auto _ : state) {
        Window window;
        LatenessProbe probe;
        probe.start();
        runLoop({}, kIdleMs);
        state.SetIterationTime(probe.stop() / 1e3);
        state.counters["worst_at_s"] = probe.worstAtS();
    }
}
BENCHMARK(BM_IdleLoop)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PacedDownload(benchmark::State& state) {
    for (auto _ : state) {
        const VirtualProbeProcess sim({"--capture", "full", "--pace"});
        Window window(sim.device());
        window.clickLater("connectButton");
        if (!runLoop([&] { return window.button("downloadButton").isEnabled(); }, kGiveUpMs)) {
            state.SkipWithError("Conectar did not find the probe");
            return;
        }
        int downloaded = 0;
        QObject::connect(&window.main().document(), &capture::CaptureDocument::edgeTablesReplaced,
                         [&downloaded] { ++downloaded; });
        LatenessProbe probe;
        probe.start();
        window.clickLater("downloadButton");
        const bool done = runLoop([&] { return downloaded > 0; }, kGiveUpMs);
        runLoop({}, kSettleMs);
        const double worst = probe.stop();
        if (!done || !window.said().isEmpty()) {
            state.SkipWithError(("the download did not complete: " +
                                 window.said().join(QStringLiteral("; ")).toStdString())
                                    .c_str());
            return;
        }
        state.SetIterationTime(worst / 1e3);
        state.counters["worst_at_s"] = probe.worstAtS();
    }
}
BENCHMARK(BM_PacedDownload)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RedrawFinest(benchmark::State& state) {
    for (auto _ : state) {
        Window window;
        window.main().document().replaceCapture(bench::fullCapture(),
                                                {capture::CaptureSource::Kind::File, {}});
        window.main().valuesWindow()->hide();
        auto& panel = *window.main().findChild<app::DiagramPanel*>();
        panel.selectScale(0);
        LatenessProbe probe;
        probe.start();
        window.clickLater("redrawButton");
        runLoop({}, kSettleMs);
        const double worst = probe.stop();
        if (!window.said().isEmpty()) {
            state.SkipWithError(window.said().join(QStringLiteral("; ")).toStdString().c_str());
            return;
        }
        state.SetIterationTime(worst / 1e3);
        state.counters["worst_at_s"] = probe.worstAtS();
    }
}
BENCHMARK(BM_RedrawFinest)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    bench::FloorRatioReporter reporter("BM_IdleLoop", bench::FloorRatioReporter::Figure::RealTime,
                                       "Worst lateness of a " + std::to_string(kTickMs) +
                                           " ms timer");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
