/*
 * Sends each message to both the log window and a one-line label, and formats a time stamp for
 * callers that want one. It holds references only, so the window, the label and the main window
 * must outlive it.
 */
#include "app/log/event_log.h"

#include "app/log/event_log_window.h"
#include "probe/no_answer.h"
#include "ui/dialogs.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

namespace app {

const QColor EventLog::kWhite = QColor(255, 255, 255);
const QColor EventLog::kRed = QColor(255, 0, 0);

EventLog::EventLog(EventLogWindow& eventLogWindow, QLabel& messageLine, QWidget& mainWindow)
    : m_eventLogWindow(eventLogWindow), m_messageLine(messageLine), m_mainWindow(mainWindow) {}

void EventLog::logEvent(const QString& message, const QColor& colour) {
    m_eventLogWindow.append(message);
    QPalette palette = m_messageLine.palette();
    palette.setColor(QPalette::WindowText, colour);
    m_messageLine.setPalette(palette);
    m_messageLine.setText(QStringLiteral(" > ") + message);
}

void EventLog::reportNoHardware() {
    const QString text = QString::fromUtf8(probe::kNoHardwareText);
    // Logged before the box opens, so the line is already there while the box waits.
    logEvent(text, kRed);
    ui::Dialogs::instance().message(&m_mainWindow, text);
}

QString EventLog::now() {
    const QDateTime moment = QDateTime::currentDateTime();
    // Only the date follows the system's locale; the time is always 24-hour, as in 21:05:09.
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           moment.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace app
