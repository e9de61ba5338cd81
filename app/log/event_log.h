#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace app {

class EventLogWindow;

// Every notable event goes to the log window and to the main window's message line at once.
class EventLog {
public:
    EventLog(EventLogWindow& eventLogWindow, QLabel& messageLine, QWidget& mainWindow);

    static const QColor kWhite;
    static const QColor kRed;

    // The log line as given; the message line shows " > " + message in the colour.
    void logEvent(const QString& message, const QColor& colour);

    // The red log line, then the same text in a modal box.
    void reportNoHardware();

    // The current date and time as the reset, download and redraw lines begin:
    // the system's short date, a blank, the time with seconds.
    static QString now();

private:
    EventLogWindow& m_eventLogWindow;
    QLabel& m_messageLine;
    QWidget& m_mainWindow;
};

} // namespace app
