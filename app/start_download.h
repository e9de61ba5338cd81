#pragma once

#include <QObject>

class QAbstractButton;

namespace app {

// The start option --download: once the window is up it presses "Conectar" and, when the probe
// has answered, "Descargar", as an operator would, through the same buttons. A command is over
// when "Conectar" can be pressed again (no button that sends a command can be while one
// runs), whether its handler waited inside the click or after it. finished() comes once, when
// the download is over or the connection failed.
class StartDownload : public QObject {
    Q_OBJECT
public:
    StartDownload(QAbstractButton& connectButton, QAbstractButton& downloadButton,
                  QObject* parent = nullptr);

    void start();

signals:
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Stage { Waiting, Connecting, Downloading, Done };

    void press(QAbstractButton& button);
    void step();

    QAbstractButton& m_connectButton;
    QAbstractButton& m_downloadButton;
    Stage m_stage = Stage::Waiting;
    bool m_pressing = false;
};

} // namespace app
