#include "app/log/event_log.h"

#include "app/log/frm_msg.h"
#include "probe/no_answer.h"
#include "ui/dialogs.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

const QColor EventLog::kWhite = QColor(255, 255, 255);
const QColor EventLog::kRed = QColor(255, 0, 0);

EventLog::EventLog(TFrmMsg& frmMsg, QLabel& lblMsg, QWidget& mainWindow)
    : m_frmMsg(frmMsg), m_lblMsg(lblMsg), m_mainWindow(mainWindow) {}

void EventLog::LogEvent(const QString& message, const QColor& colour) {
    m_frmMsg.append(message);
    QPalette palette = m_lblMsg.palette();
    palette.setColor(QPalette::WindowText, colour);
    m_lblMsg.setPalette(palette);
    m_lblMsg.setText(QStringLiteral(" > ") + message);
}

void EventLog::ReportNoHardware() {
    const QString text = QString::fromUtf8(probe::kNoHardwareText);
    LogEvent(text, kRed);
    ui::Dialogs::instance().message(&m_mainWindow, text);
}

QString EventLog::now() {
    const QDateTime moment = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           moment.time().toString(QStringLiteral("HH:mm:ss"));
}
