/*
 * Finds a window's controls by type and object name and works them as an operator would, returning
 * once the effect can be checked. Waiting relies on the probe controller after a click and on
 * polling the tooltip after a pointer move.
 */
#include "tests/app/window_controls.h"

#include "app/diagram_panel.h"
#include "app/main_window.h"
#include "app/probe_controller.h"
#include "tests/support/command_end.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

app::DiagramPanel& diagramPanel(const app::MainWindow& w) {
    return child<app::DiagramPanel>(w, "diagramPanel");
}

app::ProbeController& probeController(const app::MainWindow& w) {
    return child<app::ProbeController>(w, "probeController");
}

void click(const QWidget& window, const char* button) {
    child<QPushButton>(window, button).click();
    // Clicks in secondary windows return at once; only the main window leads to a probe controller
    // to wait for.
    if (const auto* w = qobject_cast<const app::MainWindow*>(&window)) {
        EXPECT_TRUE(waitForCommandEnd(probeController(*w))) << "the probe command did not end";
    }
}

bool enabled(const QWidget& window, const char* button) {
    return child<QPushButton>(window, button).isEnabled();
}

QStringList listedLines(const QWidget& window) {
    QStringList lines;
    const auto& list = child<QListWidget>(window, "lineList");
    for (int i = 0; i < list.count(); ++i) {
        lines << list.item(i)->text();
    }
    return lines;
}

QString restAt(QWidget* widget, QPoint at, int waitMs) {
    // A tip still up from an earlier call would be taken for the new one, so it must be gone
    // before the pointer moves.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000)) {
        return QStringLiteral("(the last tip stayed)");
    }
    QTest::mouseMove(widget, at);
    if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, waitMs)) {
        return QString();
    }
    return QToolTip::text();
}
