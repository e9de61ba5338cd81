// Every window with a stored place comes back where it was closed, run after run.
#include "app/log/frm_msg.h"
#include "app/main_window.h"
#include "reports/frm_view.h"
#include "tests/app/app_fixture.h"
#include "tests/app/window_controls.h"

#include <QRect>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

struct StoredWindow {
    const char* section;
    // Shows the window as the operator would open it; returns it.
    std::function<QWidget*(TFrmMain&)> open;
};

QRect storedRect(ui::SettingsStore& store, const char* section) {
    const auto read = [&](const char* key) { return store.IniReadInteger(section, key, -1); };
    return {read("Left"), read("Top"), read("Width"), read("Height")};
}

TEST(WindowPlace, AWindowClosedUntouchedComesBackAtTheSamePlaceAndSize) {
    const StoredWindow windows[] = {
        {"MainForm",
         [](TFrmMain& w) -> QWidget* {
             w.show();
             return &w;
         }},
        {"MsgForm",
         [](TFrmMain& w) -> QWidget* {
             click(w, "BtnVerMensajes");
             return w.FrmMsg();
         }},
        {"ViewForm",
         [](TFrmMain& w) -> QWidget* {
             w.FrmView()->showReport({"linea"});
             return w.FrmView();
         }},
    };
    for (const StoredWindow& window : windows) {
        SCOPED_TRACE(window.section);
        AppFixture fx;
        // As an existing file holds it: a window of 906 x 704 stored as 900 x 700.
        const QRect file(120, 80, 900, 700);
        fx.store().IniWriteInteger(window.section, "Left", file.x());
        fx.store().IniWriteInteger(window.section, "Top", file.y());
        fx.store().IniWriteInteger(window.section, "Width", file.width());
        fx.store().IniWriteInteger(window.section, "Height", file.height());
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(run);
            TFrmMain w(fx.store());
            QWidget* shown = window.open(w);
            EXPECT_EQ(shown->frameGeometry().topLeft(), file.topLeft());
            EXPECT_EQ(shown->size(), QSize(906, 704));
            shown->close(); // through the title bar
            EXPECT_EQ(storedRect(fx.store(), window.section), file);
            if (shown != &w) {
                w.close();
            }
        }
    }
}

} // namespace
