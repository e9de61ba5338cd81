// The zoom and scroll steps in the real main window, offscreen, to the new frame: Ctrl + wheel
// redraws as "Redibujar" does (bitmaps read from ./images, the geometry of the whole capture,
// the view placed, the viewport painted, the log line); the Right key scrolls a division and
// the strip that comes into view is painted.
#include "app/diagram_panel.h"
#include "app/main_window.h"
#include "bench/display/full_capture.h"
#include "bench/support/work_folder.h"
#include "display/scale_table.h"
#include "display/ui/diagram_view.h"
#include "reports/ui/values_window.h"
#include "ui/settings_store.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kViewportWidth = 1600;

// The main window, its diagram about 1600 columns wide, the full capture drawn at "100 uS".
class DrawnWindow {
public:
    DrawnWindow() {
        // Sized after the first activation, which restores the stored size.
        m_window.show();
        m_window.activateWindow();
        QCoreApplication::processEvents();
        m_window.resize(kViewportWidth + 171, 700);
        QCoreApplication::processEvents();
        m_window.document().replaceCapture(bench::fullCapture(),
                                           {capture::CaptureSource::Kind::Probe, {}});
        m_window.valuesWindow()->hide();
        panel().selectScale(1);
        panel().redraw();
        view().setScrollX(view().maxScrollX() / 2);
        QCoreApplication::processEvents();
    }
    ~DrawnWindow() { m_window.close(); }
    DrawnWindow(const DrawnWindow&) = delete;
    DrawnWindow& operator=(const DrawnWindow&) = delete;

    app::DiagramPanel& panel() const {
        return *m_window.findChild<app::DiagramPanel*>(QStringLiteral("diagramPanel"));
    }
    display::DiagramView& view() const {
        return *m_window.findChild<display::DiagramView*>(QStringLiteral("diagramView"));
    }
    QWidget* viewport() const { return view().viewport(); }

    void ctrlWheel(int notches, int x) const {
        const QPointF at(x, 70);
        QWheelEvent event(at, viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &event);
    }

    // What went wrong, if anything: a message box, or the scale not where the steps put it.
    std::string fault(int expectedScale) const {
        if (!m_dialogs.said.isEmpty()) {
            return m_dialogs.said.join(QStringLiteral("; ")).toStdString();
        }
        if (panel().scaleIndex() != expectedScale) {
            return "the scale did not follow the steps";
        }
        return {};
    }

private:
    // The boxes are answered from before the window is made until after it is gone.
    struct Installed {
        explicit Installed(ui::Dialogs& dialogs) { ui::Dialogs::install(&dialogs); }
        ~Installed() { ui::Dialogs::install(nullptr); }
    };

    bench::WorkFolder m_work;
    bench::NoteDialogs m_dialogs;
    Installed m_installed{m_dialogs};
    ui::SettingsStore m_store{m_work.file("quonstcfg")};
    app::MainWindow m_window{m_store};
};

// Ctrl + wheel a notch at a time, into "50 uS" and back out, in the middle of the capture.
void BM_ZoomStepWindow(benchmark::State& state) {
    const DrawnWindow window;
    const int x = window.viewport()->width() / 3;
    int notch = 1;
    for (auto _ : state) {
        window.ctrlWheel(notch, x);
        notch = -notch;
    }
    const std::string fault = window.fault(notch > 0 ? 1 : 0);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
    }
    state.counters["viewport_px"] = window.viewport()->width();
    state.SetLabel("100 uS <-> 50 uS");
}
BENCHMARK(BM_ZoomStepWindow)->Unit(benchmark::kMillisecond);

// The Right key on the focused diagram at "50 uS", the new strip painted and the frame flushed.
void BM_DivisionStepWindow(benchmark::State& state) {
    const DrawnWindow window;
    window.ctrlWheel(1, window.viewport()->width() / 2);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (window.view().scrollX() == window.view().maxScrollX()) {
            state.PauseTiming();
            window.view().setScrollX(0);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(&window.view(), &press);
        QCoreApplication::processEvents();
    }
    const std::string fault = window.fault(0);
    if (!fault.empty()) {
        state.SkipWithError(fault.c_str());
    }
    state.counters["viewport_px"] = window.viewport()->width();
    state.SetLabel("50 uS");
}
BENCHMARK(BM_DivisionStepWindow)->Unit(benchmark::kMillisecond);

} // namespace
