#pragma once

// A window with a capture drawn at "50 uS", for the marks' window tests.

#include "app/main_window.h"
#include "display/diagram_renderer.h"
#include "display/ui/diagram_view.h"
#include "display/user_marks.h"
#include "reports/ui/values_window.h"
#include "tests/app/app_fixture.h"
#include "tests/app/window_controls.h"
#include "tests/support/temp_dir.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>

#include <vector>

namespace marks_test {

constexpr int kFiftyUs = 0;    // "50 uS": 0.5 us a pixel, 2.5 ticks a column
constexpr int kQuietRow = 320; // channel 3's band: no trace there, only the marks' lines

// Channel 1 active on rising edges: rises at ticks 5000 (column 2000) and 30000 (column 12000).
inline capture::Channels twoPulses() {
    capture::Channels channels{};
    channels[0].active = channels[0].rising = true;
    capture::packOptions(channels[0]);
    channels[0].edges[0] = {0, 5000, 0, 10000};
    channels[0].edges[1] = {0, 30000, 0, 40000};
    return channels;
}

// The main window with twoPulses loaded from a file and drawn at "50 uS", columns 1800 on in
// view, the window active so its keys reach the diagram.
struct MarkedWindow {
    MarkedWindow() {
        w.show();
        w.document().replaceCapture(twoPulses(), {capture::CaptureSource::Kind::File, path()});
        w.valuesWindow()->hide();
        child<QComboBox>(w, "scaleList").setCurrentIndex(kFiftyUs);
        click(w, "redrawButton");
        view().setScrollX(1800);
        w.activateWindow();
        active = QTest::qWaitForWindowActive(&w);
        view().setFocus();
    }

    QString path() const { return QString::fromStdString(dir.file("c.qcap")); }
    display::DiagramView& view() const { return child<display::DiagramView>(w, "diagramView"); }
    // A menu's entry: the features own their actions, which the menu shows.
    QAction& action(const char* name) const {
        for (const QMenu* menu : w.findChildren<QMenu*>()) {
            for (QAction* entry : menu->actions()) {
                if (entry->objectName() == QLatin1String(name)) {
                    return *entry;
                }
            }
        }
        return child<QAction>(w, name);
    }

    // The pointer over picture column x, then a key. It comes from a row away, so a pointer
    // already standing there still moves.
    void keyAt(std::int64_t x, Qt::Key key) {
        inView(x);
        // A dialog closed last may have left the window inactive, and its keys elsewhere.
        if (!w.isActiveWindow()) {
            w.activateWindow();
            active = QTest::qWaitForWindowActive(&w);
        }
        view().setFocus();
        const QPoint at(static_cast<int>(x - view().scrollX()), kQuietRow);
        QTest::mouseMove(view().viewport(), at + QPoint(0, 1));
        QTest::mouseMove(view().viewport(), at);
        QTest::keyClick(&view(), key);
    }
    void drag(std::int64_t fromX, std::int64_t toX) {
        const auto at = [this](std::int64_t x) {
            return QPoint(static_cast<int>(x - view().scrollX()), kQuietRow);
        };
        QTest::mousePress(view().viewport(), Qt::LeftButton, {}, at(fromX));
        QTest::mouseMove(view().viewport(), at(toX));
        QTest::mouseRelease(view().viewport(), Qt::LeftButton, {}, at(toX));
    }
    // Scrolls column x into view when it is not.
    void inView(std::int64_t x) {
        const display::PixelRect shown = view().visibleRect();
        if (x < shown.x || x >= shown.right()) {
            view().setScrollX(x - 200);
        }
    }
    // Whether the diagram shows a current capture's mark line at column x.
    bool lineAt(std::int64_t x) const {
        const QImage pixel =
            display::DiagramRenderer::renderRect(view().scene(), {x, kQuietRow, 1, 1});
        const display::Rgb c = display::kUserMarkColor;
        return pixel.pixel(0, 0) == qRgb(c.r, c.g, c.b);
    }
    std::vector<std::int64_t> markTicks() const {
        std::vector<std::int64_t> ticks;
        for (const capture::CaptureMark& mark : w.document().marks()) {
            ticks.push_back(mark.ticks);
        }
        return ticks;
    }

    AppFixture fx;
    TempDir dir;
    app::MainWindow w{fx.store()};
    bool active = false;
};

} // namespace marks_test
