#pragma once

#include "tests/support/find_control.h"

#include <QStringList>

class DiagramPanel;
class ProbeController;
class QWidget;
class MainWindow;

// What a test reaches of the main window and its secondary windows, by object name.
DiagramPanel& diagramPanel(const MainWindow& w);
ProbeController& probeController(const MainWindow& w);
// Clicks a button; on the main window, a probe command it started is waited for, so what its
// result shows is there when this returns.
void click(const QWidget& window, const char* button);
bool enabled(const QWidget& window, const char* button);
// The lines of a window's line list: the event log's, the values report's.
QStringList listedLines(const QWidget& window);
