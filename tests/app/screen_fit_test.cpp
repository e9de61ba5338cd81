// Every window with a stored place on the screens there are now: a laptop's 1024 x 768 screen
// (the primary one) with a 1600 x 1000 monitor on its right (tests/support/screens).
#include "app/log/event_log_window.h"
#include "app/main_window.h"
#include "probe/windows/connection_settings_dialog.h"
#include "reports/ui/trim_dialog.h"
#include "reports/ui/values_window.h"
#include "tests/app/app_fixture.h"
#include "tests/app/window_controls.h"
#include "ui/report_window.h"

#include <QGuiApplication>
#include <QListWidget>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Places each window through the settings store, opens it over a main window and compares its
// frame with two fixed screen rectangles. One table supplies every window's section and way of
// opening, so the placement rules run over main window, report windows and dialogs alike, while
// the last tests measure first-open widths through the lists' scroll bars. Stored values go in
// before the main window is made. Dialogs sit in a shared list that has to be emptied while their
// main window still exists.
const QRect kLaptop(0, 0, 1024, 768);
// Starts at x 1024, one past the laptop's last column 1023, so the screens touch without a gap.
// The bottoms differ: 767 on the laptop, 999 here.
const QRect kMonitor(1024, 0, 1600, 1000);

// A window as the operator opens it, and the section its place is stored in.
struct StoredWindow {
    const char* section;
    // The returned pointer is not the caller's to delete: it is the main window itself, a window
    // reached through it, or a dialog held in g_dialogs.
    std::function<QWidget*(app::MainWindow&, ui::SettingsStore&)> open;
};

// The dialogs are made for the test and live as long as the main window does.
std::vector<std::unique_ptr<QWidget>> g_dialogs;

// Uses show(), which returns at once, so the test can go on to measure the dialog. The main window
// is its Qt parent and would delete it too, so g_dialogs must be cleared first; otherwise the
// dialog would be deleted twice.
template <typename Dialog> QWidget* openDialog(app::MainWindow& w, ui::SettingsStore& store) {
    g_dialogs.push_back(std::make_unique<Dialog>(store, &w));
    g_dialogs.back()->show();
    return g_dialogs.back().get();
}

// Built once and shared by the tests. The entries capture nothing and receive the main window on
// each call, so they work with every new fixture. One test picks "MsgForm" by its index 1, so keep
// the order.
const std::vector<StoredWindow>& storedWindows() {
    static const std::vector<StoredWindow> kWindows{
        {"MainForm", [](app::MainWindow& w, ui::SettingsStore&) -> QWidget* { return &w; }},
        {"MsgForm",
         [](app::MainWindow& w, ui::SettingsStore&) -> QWidget* {
             click(w, "eventLogButton");
             return w.eventLogWindow();
         }},
        {"ViewForm",
         [](app::MainWindow& w, ui::SettingsStore&) -> QWidget* {
             w.valuesWindow()->showReport({"linea"});
             return w.valuesWindow();
         }},
        {"DiffForm",
         [](app::MainWindow& w, ui::SettingsStore&) -> QWidget* {
             w.differencesWindow()->showReport({"linea"});
             return w.differencesWindow();
         }},
        {"EditDataForm", openDialog<reports::TrimDialog>},
        {"ConfigForm", openDialog<probe::ConnectionSettingsDialog>},
    };
    return kWindows;
}

void store(ui::SettingsStore& s, const char* section, const QRect& r) {
    s.writeInteger(section, "Left", r.x());
    s.writeInteger(section, "Top", r.y());
    s.writeInteger(section, "Width", r.width());
    s.writeInteger(section, "Height", r.height());
}

// Opens the window after the main window, as the operator would, and lets it be activated.
QWidget* shown(app::MainWindow& w, ui::SettingsStore& s, const StoredWindow& window) {
    w.show();
    QWidget* opened = window.open(w, s);
    // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that returns a
    // value. After a timeout the test goes on and measures anyway.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(opened));
    QCoreApplication::processEvents();
    return opened;
}

// The other tests compare against the two constants, so a run with other screens, another primary
// one or space reserved by a panel shows up here first.
TEST(ScreenFit, TheTestScreensAreALaptopAndAMonitor) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), kLaptop);
    EXPECT_EQ(screens[1]->availableGeometry(), kMonitor);
}

TEST(ScreenFit, AStoredPlaceThatFitsIsKeptAndOneThatDoesNotComesInsideTheScreen) {
    struct Case {
        const char* what;
        QRect stored;
        // The screen the window must lie wholly inside, and the edges it must touch there.
        QRect screen;
        bool atRight;
        bool atBottom;
    };
    // The screen with the larger share is expected: from x 900, a width of 826 puts 124 columns on
    // the laptop and 702 on the monitor; from x 500 it is 524 against 302. A place on neither
    // screen is expected on the laptop.
    const Case cases[] = {
        {"on the monitor: as stored", {1300, 200, 820, 640}, kMonitor, false, false},
        {"across both, mostly on the monitor", {900, 100, 820, 640}, kMonitor, false, false},
        {"off the laptop's bottom", {100, 300, 820, 640}, kLaptop, false, true},
        {"mostly on the laptop, past its right", {500, 50, 820, 640}, kLaptop, true, false},
        {"below both", {200, 3000, 400, 300}, kLaptop, false, true},
        {"larger than the laptop", {-40, -40, 1100, 900}, kLaptop, true, true},
    };
    for (const StoredWindow& window : storedWindows()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(window.section) + ": " + c.what);
            AppFixture fx;
            store(fx.store(), window.section, c.stored);
            app::MainWindow w(fx.store());
            QWidget* opened = shown(w, fx.store(), window);
            const QRect frame = opened->frameGeometry();
            EXPECT_TRUE(c.screen.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            // An opened window is 6 wider and 4 higher than its stored size, so the fit is judged
            // on the enlarged rectangle. Only the first case passes: 1300 + 826 - 1 = 2125, within
            // the monitor's last column 2623.
            if (c.screen.contains(QRect(c.stored.topLeft(), c.stored.size() + QSize(6, 4)))) {
                // A place that fits is the stored one, exactly.
                EXPECT_EQ(frame.topLeft(), c.stored.topLeft());
                EXPECT_EQ(opened->size(), c.stored.size() + QSize(6, 4));
            }
            // Comparing two booleans checks both directions: a window pushed to an edge it had no
            // need to touch fails as well.
            EXPECT_EQ(frame.right() == c.screen.right(), c.atRight);
            EXPECT_EQ(frame.bottom() == c.screen.bottom(), c.atBottom);
            // Never below its own minimum.
            EXPECT_GE(opened->width(), opened->minimumWidth());
            EXPECT_GE(opened->height(), opened->minimumHeight());
            // Before w is destroyed at the end of this round, since w is the dialogs' parent.
            g_dialogs.clear();
        }
    }
}

TEST(ScreenFit, AWindowThatFitsIsStoredBackUnchanged) {
    for (const StoredWindow& window : storedWindows()) {
        SCOPED_TRACE(window.section);
        AppFixture fx;
        const QRect stored(1500, 120, 820, 640);
        store(fx.store(), window.section, stored);
        {
            app::MainWindow w(fx.store());
            shown(w, fx.store(), window)->close();
            g_dialogs.clear();
        }
        const auto read = [&](const char* key) {
            // A key that was never written reads as -1, which matches none of the stored values.
            return fx.store().readInteger(window.section, key, -1);
        };
        // The window was open at 826 x 644, yet 820 x 640 must come back; otherwise it would grow
        // with each opening.
        EXPECT_EQ(QRect(read("Left"), read("Top"), read("Width"), read("Height")), stored);
    }
}

TEST(ScreenFit, WithNoStoredPlaceAWindowOpensBesideTheMainWindowAndADialogCentredOnIt) {
    for (const StoredWindow& window : storedWindows()) {
        if (std::string(window.section) == "MainForm") {
            continue;
        }
        SCOPED_TRACE(window.section);
        AppFixture fx;
        // The main window on the monitor, with room on its right for the widest ("Diferencias").
        store(fx.store(), "MainForm", {1060, 150, 780, 640});
        app::MainWindow w(fx.store());
        QWidget* opened = shown(w, fx.store(), window);
        const QRect main = w.frameGeometry();
        const QRect frame = opened->frameGeometry();
        EXPECT_TRUE(kMonitor.contains(frame));
        if (opened->windowType() == Qt::Dialog) {
            // Centres are whole pixels, so halving odd sizes can shift them by one in each
            // direction.
            EXPECT_LE((frame.center() - main.center()).manhattanLength(), 2);
        } else {
            EXPECT_EQ(frame.left(), main.right() + 1);
            EXPECT_EQ(frame.top(), main.top());
        }
        g_dialogs.clear();
    }
}

TEST(ScreenFit, WithNoRoomBesideTheMainWindowAWindowOpensCentredOnItInsideTheScreen) {
    AppFixture fx;
    // A main window 906 wide ends at column 965, leaving 58 columns on the laptop, too few for the
    // log beside it.
    store(fx.store(), "MainForm", {60, 40, 900, 640});
    app::MainWindow w(fx.store());
    QWidget* opened = shown(w, fx.store(), storedWindows()[1]);
    const QRect frame = opened->frameGeometry();
    EXPECT_TRUE(kLaptop.contains(frame));
    EXPECT_LE((frame.center() - w.frameGeometry().center()).manhattanLength(), 2);
}

// "Valores" first opens wide enough for the report's lines, with no sideways scrolling; a
// stored width is kept as it is.
TEST(ScreenFit, ValuesFirstOpenWideEnoughForTheReportsLines) {
    const std::string line(49, '8');
    for (const bool widthStored : {false, true}) {
        SCOPED_TRACE(widthStored ? "width stored" : "no width stored");
        AppFixture fx;
        if (widthStored) {
            fx.store().writeInteger("ViewForm", "Width", 250);
        }
        app::MainWindow w(fx.store());
        w.show();
        // Eighty lines force a vertical scroll bar, which takes width from the list; the lines
        // must still fit beside it.
        w.valuesWindow()->showReport(std::vector<std::string>(80, line));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.valuesWindow()));
        QCoreApplication::processEvents();
        const auto& list = child<QListWidget>(*w.valuesWindow(), "lineList");
        if (widthStored) {
            // The stored 250 plus the 6 added on opening.
            EXPECT_EQ(w.valuesWindow()->width(), 256);
            EXPECT_GT(list.horizontalScrollBar()->maximum(), 0);
        } else {
            EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
            EXPECT_TRUE(list.verticalScrollBar()->isVisible());
            EXPECT_TRUE(kLaptop.contains(w.valuesWindow()->frameGeometry()));
        }
    }
}

// So is "Mensajes", for the longest line logged before it first opens; never wider than the
// screen, where the list scrolls to the rest.
TEST(ScreenFit, TheLogFirstOpensWideEnoughForItsLongestLineWithinTheScreen) {
    for (const int length : {120, 400}) {
        SCOPED_TRACE(length);
        AppFixture fx;
        app::MainWindow w(fx.store());
        w.show();
        // Logged before the click, because the width is chosen from the lines present at the first
        // opening.
        w.logEvent(QString(length, QLatin1Char('x')), Qt::white);
        click(w, "eventLogButton");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.eventLogWindow()));
        QCoreApplication::processEvents();
        const auto& list = child<QListWidget>(*w.eventLogWindow(), "lineList");
        EXPECT_TRUE(kLaptop.contains(w.eventLogWindow()->frameGeometry()));
        // 120 characters must fit without sideways scrolling; 400 must not, which shows the width
        // stopped at the screen.
        EXPECT_EQ(list.horizontalScrollBar()->maximum() > 0, length == 400);
    }
}

} // namespace
