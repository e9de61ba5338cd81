#pragma once

#include "tests/support/find_control.h"

#include <QStringList>

class DiagramPanel;
class ProbeController;
class QWidget;
class TFrmMain;

// What a test reaches of the main window and its secondary windows, by object name.
DiagramPanel& diagramPanel(const TFrmMain& w);
ProbeController& probeController(const TFrmMain& w);
void click(const QWidget& window, const char* button);
bool enabled(const QWidget& window, const char* button);
// The lines of a window's "Monitor" list: the event log's, the values report's.
QStringList monitorLines(const QWidget& window);
