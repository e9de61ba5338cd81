/*
 * Presses two buttons in turn through a small state machine. A press, or the connect button being
 * enabled outside one, queues step(), which decides from the buttons' enabled states whether to
 * wait, press the next one or finish.
 */
#include "app/start_download.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTimer>

namespace app {

StartDownload::StartDownload(QAbstractButton& connectButton, QAbstractButton& downloadButton,
                             QObject* parent)
    : QObject(parent), m_connectButton(connectButton), m_downloadButton(downloadButton) {
    m_connectButton.installEventFilter(this);
}

void StartDownload::start() {
    if (m_stage == Stage::Waiting) {
        m_stage = Stage::Connecting;
        press(m_connectButton);
    }
}

void StartDownload::press(QAbstractButton& button) {
    m_pressing = true;
    button.click();
    m_pressing = false;
    // Covers a command that ended inside click(), whose EnabledChange was ignored because of
    // m_pressing; for one still running step() returns, and the later event queues it again.
    QTimer::singleShot(0, this, &StartDownload::step);
}

bool StartDownload::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_connectButton && event->type() == QEvent::EnabledChange &&
        m_connectButton.isEnabled() && !m_pressing) {
        // After the event, once whatever enabled it has enabled the rest too.
        QTimer::singleShot(0, this, &StartDownload::step);
    }
    return QObject::eventFilter(watched, event);
}

void StartDownload::step() {
    if (m_pressing || !m_connectButton.isEnabled()) {
        return; // a command is still running
    }
    // A download button still disabled after connecting leads straight to Done, where further
    // steps do nothing, so finished() is not repeated.
    if (m_stage == Stage::Connecting && m_downloadButton.isEnabled()) {
        m_stage = Stage::Downloading;
        press(m_downloadButton);
    } else if (m_stage == Stage::Connecting || m_stage == Stage::Downloading) {
        m_stage = Stage::Done;
        emit finished();
    }
}

} // namespace app
