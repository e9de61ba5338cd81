// Every window with a stored place comes back where it was closed, run after run.
#include "app/log/event_log_window.h"
#include "app/main_window.h"
#include "reports/ui/values_window.h"
#include "tests/app/app_fixture.h"
#include "tests/app/window_controls.h"
#include "ui/report_window.h"

#include <QRect>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Pairs a settings section with the way to open its window, so one loop serves them all.
struct StoredWindow {
    const char* section;
    // Shows the window as the operator would open it; returns it.
    std::function<QWidget*(app::MainWindow&)> open;
};

// A missing key reads as -1, so a window that stored nothing cannot match the expected rectangle.
QRect storedRect(ui::SettingsStore& store, const char* section) {
    const auto read = [&](const char* key) { return store.readInteger(section, key, -1); };
    return {read("Left"), read("Top"), read("Width"), read("Height")};
}

TEST(WindowPlace, AWindowClosedUntouchedComesBackAtTheSamePlaceAndSize) {
    const StoredWindow windows[] = {
        {"MainForm",
         [](app::MainWindow& w) -> QWidget* {
             w.show();
             return &w;
         }},
        {"MsgForm",
         [](app::MainWindow& w) -> QWidget* {
             click(w, "eventLogButton");
             return w.eventLogWindow();
         }},
        {"ViewForm",
         [](app::MainWindow& w) -> QWidget* {
             w.valuesWindow()->showReport({"linea"});
             return w.valuesWindow();
         }},
        {"DiffForm",
         [](app::MainWindow& w) -> QWidget* {
             w.differencesWindow()->showReport({"linea"});
             return w.differencesWindow();
         }},
    };
    for (const StoredWindow& window : windows) {
        SCOPED_TRACE(window.section);
        // Made once per window and outside the loop of runs, so each run reads what the run before
        // it stored.
        AppFixture fx;
        // As an existing file holds it: a window of 906 x 704 stored as 900 x 700.
        const QRect file(120, 80, 900, 700);
        fx.store().writeInteger(window.section, "Left", file.x());
        fx.store().writeInteger(window.section, "Top", file.y());
        fx.store().writeInteger(window.section, "Width", file.width());
        fx.store().writeInteger(window.section, "Height", file.height());
        // Repeated because an error in converting between stored and shown size adds up: if
        // closing stored 906 x 704, the next run would open at 912 x 708.
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(run);
            app::MainWindow w(fx.store());
            QWidget* shown = window.open(w);
            // The place is that of the frame's corner, while size() leaves the frame out. The
            // shown size is the stored 900 x 700 plus 6 and 4.
            EXPECT_EQ(shown->frameGeometry().topLeft(), file.topLeft());
            EXPECT_EQ(shown->size(), QSize(906, 704));
            shown->close(); // through the title bar
            EXPECT_EQ(storedRect(fx.store(), window.section), file);
            // When the main window is the one under test it is closed already; otherwise it is
            // closed here, before the next run builds another.
            if (shown != &w) {
                w.close();
            }
        }
    }
}

} // namespace
