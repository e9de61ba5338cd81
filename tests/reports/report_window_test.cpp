// A report window makes its controls at its first use, whichever it is, and then holds what that
// use gave it; one asked to make them at once has them from the start.
#include "ui/report_window.h"

#include "tests/support/find_control.h"
#include "tests/support/temp_dir.h"
#include "ui/settings_store.h"

#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Holds one window at a time over a settings file in a temporary folder. The members are destroyed
// in reverse order, so the window goes before the store it was given, and the store before the
// folder.
class ReportWindowTest : public ::testing::Test {
protected:
    // Replaces the window of an earlier call, which is destroyed here, so a reference from that
    // call must not be used afterwards.
    ui::ReportWindow& makeWindow(ui::ReportWindow::Controls controls) {
        m_window = std::make_unique<ui::ReportWindow>(m_store, QStringLiteral("Informe"),
                                                      QStringLiteral("ReportForm"), QSize(420, 300),
                                                      QSize(420, 300), nullptr, controls);
        return *m_window;
    }

    static QStringList listed(const ui::ReportWindow& window) {
        QStringList lines;
        const auto& list = child<QListWidget>(window, "lineList");
        for (int row = 0; row < list.count(); ++row) {
            lines << list.item(row)->text();
        }
        return lines;
    }

    // The designed controls, each once.
    static void expectControls(const ui::ReportWindow& window) {
        EXPECT_EQ(window.findChildren<QListWidget*>().size(), 1);
        EXPECT_EQ(child<QListWidget>(window, "lineList").font().pixelSize(), 11);
        const auto& menu = child<QMenuBar>(window, "menuBar");
        // A failed ASSERT leaves only this helper, not the test that called it; it is here so that
        // first() is not called on an empty list.
        ASSERT_EQ(menu.actions().size(), 1);
        EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("Cerrar"));
        const auto& close = child<QPushButton>(window, "closeButton");
        EXPECT_EQ(close.parentWidget(), &child<QWidget>(window, "buttonPanel"));
        EXPECT_EQ(window.findChildren<QPushButton*>().size(), 1);
    }

    TempDir m_dir;
    ui::SettingsStore m_store{QString::fromStdString(m_dir.file("quonstrel.cfg"))};
    std::unique_ptr<ui::ReportWindow> m_window;
};

TEST_F(ReportWindowTest, MakesItsControlsAtItsFirstUseAndKeepsWhatThatUseGave) {
    // One way of using the window for the first time, with the check of what that use alone must
    // have left behind.
    struct FirstUse {
        const char* name;
        std::function<void(ui::ReportWindow&)> use;
        std::function<void(const ui::ReportWindow&)> check;
    };
    const FirstUse uses[] = {
        {"shown", [](ui::ReportWindow& w) { w.show(); },
         [](const ui::ReportWindow& w) {
             EXPECT_TRUE(w.isVisible());
             EXPECT_TRUE(listed(w).isEmpty());
         }},
        {"given lines",
         [](ui::ReportWindow& w) {
             w.setReport({"uno", "dos"});
         },
         [](const ui::ReportWindow& w) {
             EXPECT_FALSE(w.isVisible());
             EXPECT_EQ(listed(w), QStringList({"uno", "dos"}));
         }},
        {"a line chosen by the program", [](ui::ReportWindow& w) { w.selectLine(0); },
         [](const ui::ReportWindow& w) {
             EXPECT_EQ(child<QListWidget>(w, "lineList").currentRow(), -1);
         }},
        {"a status text", [](ui::ReportWindow& w) { w.setStatusText(QStringLiteral("De M1")); },
         [](const ui::ReportWindow& w) { EXPECT_EQ(w.statusText(), QStringLiteral("De M1")); }},
    };
    for (const FirstUse& first : uses) {
        SCOPED_TRACE(first.name);
        // Each case needs a fresh window, since the controls are made once and a window used
        // before would already have them.
        ui::ReportWindow& window = makeWindow(ui::ReportWindow::Controls::WhenFirstUsed);
        // Looks for the list by type without using the window, so the check itself does not make
        // the controls.
        EXPECT_EQ(window.findChild<QListWidget*>(), nullptr);
        EXPECT_EQ(window.statusText(), QString());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Informe"));
        EXPECT_EQ(window.size(), QSize(420, 300));
        first.use(window);
        expectControls(window);
        first.check(window);
        // A later use finds them made.
        window.setReport({"tres"});
        window.show();
        expectControls(window);
        EXPECT_EQ(listed(window), QStringList({"tres"}));
    }
}

// Several lines let be selected before the controls are made hold once they are.
TEST_F(ReportWindowTest, SeveralLinesAllowedBeforeTheControlsExistCanBeSelected) {
    ui::ReportWindow& window = makeWindow(ui::ReportWindow::Controls::WhenFirstUsed);
    // There is no list yet to take this setting, so the window has to remember it and apply it
    // when setReport makes the controls.
    window.allowSeveralLines();
    EXPECT_EQ(window.findChild<QListWidget*>(), nullptr);
    // Connected before any line is selected, so that no signal is missed.
    QSignalSpy selected(&window, &ui::ReportWindow::linesSelected);
    window.setReport({"a", "b", "c"});
    auto& list = child<QListWidget>(window, "lineList");
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::ExtendedSelection);
    list.item(2)->setSelected(true);
    list.item(0)->setSelected(true);
    // Stops the test here if no signal came, because last() needs a list that is not empty.
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(selected.last().first().value<QList<int>>(), QList<int>({0, 2}));
}

TEST_F(ReportWindowTest, OneAskedToMakeItsControlsAtOnceHasThemFromTheStart) {
    const ui::ReportWindow& window = makeWindow(ui::ReportWindow::Controls::Now);
    expectControls(window);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(listed(window).isEmpty());
}

} // namespace
