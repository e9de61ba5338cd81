// The main window on the screen the run was started with: a desktop's 1920 x 1200 at a scale
// of 1, a laptop's 1366 x 768 at 1.25, a monitor's 1920 x 1080 at 2 (tests/app/CMakeLists.txt).
// Where the designed window is larger than the screen, it takes the screen and its designed
// layout scrolls, the status bar in view below it.
#include "app/main_window.h"
#include "tests/app/app_fixture.h"
#include "tests/app/window_controls.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QSize kDesignedMinimum(800, 629);

// The screen in device pixels, as the run's configuration gives it.
QSize devicePixels(const QScreen& screen) {
    return (QSizeF(screen.geometry().size()) * screen.devicePixelRatio()).toSize();
}

bool designedMinimumFits(const QScreen& screen) {
    return screen.availableGeometry().height() >= kDesignedMinimum.height() &&
           screen.availableGeometry().width() >= kDesignedMinimum.width();
}

// The rectangle of widget on the desktop.
QRect onDesktop(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

TEST(MainWindowFit, TheRunsScreenIsOneOfTheTable) {
    const QScreen& screen = *QGuiApplication::primaryScreen();
    const QSize pixels = devicePixels(screen);
    const qreal ratio = screen.devicePixelRatio();
    EXPECT_TRUE((pixels == QSize(1920, 1200) && ratio == 1) ||
                (pixels == QSize(1366, 768) && ratio == 1.25) ||
                (pixels == QSize(1920, 1080) && ratio == 2))
        << pixels.width() << "x" << pixels.height() << " at " << ratio;
}

// With no stored place and with one stored on a larger screen, the window lies on the screen,
// the status bar at its bottom, and "Enviar Conf." and the diagram's end can be scrolled to.
TEST(MainWindowFit, EveryControlCanBeReachedOnTheScreen) {
    const struct {
        const char* what;
        bool stored;
    } cases[] = {{"no stored place", false}, {"stored on a larger screen", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppFixture fx;
        if (c.stored) {
            fx.store().writeInteger("MainForm", "Left", 40);
            fx.store().writeInteger("MainForm", "Top", 30);
            fx.store().writeInteger("MainForm", "Width", 1600);
            fx.store().writeInteger("MainForm", "Height", 1150);
        }
        app::MainWindow w(fx.store());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const QScreen& screen = *w.screen();
        const QRect area = screen.availableGeometry();
        EXPECT_TRUE(area.contains(w.frameGeometry()));

        const auto& statusBar = child<QWidget>(w, "statusBar");
        EXPECT_TRUE(area.contains(onDesktop(statusBar)));
        EXPECT_EQ(statusBar.mapTo(&w, QPoint(0, statusBar.height())).y(), w.height());

        auto& scroller = child<QScrollArea>(w, "contentScroller");
        const QWidget& content = *scroller.widget();
        // The designed layout inside is never squeezed below the designed minimum.
        EXPECT_EQ(content.minimumSize(),
                  QSize(800, 629 - w.menuBar()->height() - statusBar.height()));
        EXPECT_EQ(content.size(), content.minimumSize().expandedTo(scroller.viewport()->size()));
        const bool fits = designedMinimumFits(screen);
        EXPECT_EQ(scroller.verticalScrollBar()->isVisible(),
                  scroller.viewport()->height() < content.minimumHeight());
        if (fits) {
            EXPECT_EQ(w.minimumSize(), kDesignedMinimum);
            EXPECT_FALSE(scroller.verticalScrollBar()->isVisible());
            EXPECT_FALSE(scroller.horizontalScrollBar()->isVisible());
        } else {
            EXPECT_LT(w.minimumHeight(), kDesignedMinimum.height());
            EXPECT_TRUE(scroller.verticalScrollBar()->isVisible());
        }

        for (const char* name : {"uploadOptionsButton", "downloadOptionsButton", "connectButton"}) {
            SCOPED_TRACE(name);
            auto& button = child<QPushButton>(w, name);
            scroller.ensureWidgetVisible(&button);
            QCoreApplication::processEvents();
            EXPECT_TRUE(onDesktop(*scroller.viewport()).contains(onDesktop(button)));
            EXPECT_TRUE(area.contains(onDesktop(button)));
        }
    }
}

} // namespace
