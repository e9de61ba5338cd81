// The menus as the skin paints them: an entry that cannot be chosen is told apart at a glance.
#include "app/main_window.h"
#include "tests/app/app_fixture.h"
#include "tests/support/contrast.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The strongest contrast of any pixel of rect against its top-left corner, the entry's
// background.
double inkContrast(const QImage& shot, const QRect& rect) {
    const QColor background = shot.pixelColor(rect.topLeft());
    double strongest = 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            strongest = std::max(strongest, contrastRatio(shot.pixelColor(x, y), background));
        }
    }
    return strongest;
}

// "Exportar CSV…" is disabled before a capture, "Salir" always enabled: the enabled entry reads
// well (4.5:1), the disabled one is faint beside it (under half its contrast, under 3:1) but
// still there to read (over 1.5:1).
TEST(MenuLook, ADisabledEntryIsFaintBesideAnEnabledOne) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QMenu& system = *w.menuBar()->actions().front()->menu();
    system.popup(w.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&system));
    const QImage shot = system.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = system.devicePixelRatio();
    const auto onShot = [ratio](const QRect& r) {
        return QRect((QRectF(r).topLeft() * ratio).toPoint(), (QSizeF(r.size()) * ratio).toSize())
            .adjusted(1, 1, -1, -1);
    };
    // The entries are the features' actions, which the menu shows but does not own.
    QAction* disabled = nullptr;
    for (QAction* entry : system.actions()) {
        if (entry->objectName() == QStringLiteral("exportCsvAction")) {
            disabled = entry;
        }
    }
    QAction* enabled = w.findChild<QAction*>(QStringLiteral("quitAction"));
    ASSERT_NE(disabled, nullptr);
    ASSERT_NE(enabled, nullptr);
    ASSERT_FALSE(disabled->isEnabled());
    ASSERT_TRUE(enabled->isEnabled());
    const double off = inkContrast(shot, onShot(system.actionGeometry(disabled)));
    const double on = inkContrast(shot, onShot(system.actionGeometry(enabled)));
    EXPECT_GE(on, 4.5);
    EXPECT_LT(off, 3.0);
    EXPECT_GT(off, 1.5);
    EXPECT_LT(off, on / 2) << off << " against " << on;
    system.close();
}

} // namespace
