#pragma once

#include "tests/support/find_control.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;
namespace app {
class DiagramPanel;
class MainWindow;
class ProbeController;
} // namespace app

// What a test reaches of the main window and its secondary windows, by object name.
app::DiagramPanel& diagramPanel(const app::MainWindow& w);
app::ProbeController& probeController(const app::MainWindow& w);
// Clicks a button; on the main window, a probe command it started is waited for, so what its
// result shows is there when this returns.
void click(const QWidget& window, const char* button);
bool enabled(const QWidget& window, const char* button);
// The lines of a window's line list: the event log's, the values report's.
QStringList listedLines(const QWidget& window);
// The text of the tip that comes up when the real pointer rests at this position of widget.
// The waits are bounded; a tip that should come up is given long enough that one that fails to
// fails the test instead of hanging it.
QString restAt(QWidget* widget, QPoint at, int waitMs = 10000);
