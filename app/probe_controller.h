#pragma once

#include "probe/probe_commands.h"
#include "probe/probe_link.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>

class EventLog;
class QPushButton;
class QWidget;
namespace capture {
class CaptureDocument;
}
namespace ui {
class SettingsStore;
class StatusLight;
} // namespace ui

// The probe side of the main window: it owns the link and its commands, runs the handlers of
// the buttons that send commands, keeps those buttons disabled while a reply is awaited and
// turns each command's outcome into what the operator sees. The options and tables the probe
// reports go into the capture document, which tells the windows.
class ProbeController : public QObject {
    Q_OBJECT
public:
    // The controls it drives, made by the window's layout.
    struct Controls {
        QPushButton* connectButton = nullptr;
        QPushButton* downloadButton = nullptr;
        QPushButton* resetButton = nullptr;
        QPushButton* uploadOptionsButton = nullptr;
        QPushButton* downloadOptionsButton = nullptr;
        // The serial monitor's lights: connected, CTS, RX, TX.
        std::array<ui::StatusLight*, 4> lights{};
    };

    // window: the parent of the boxes it shows and of the controller itself.
    ProbeController(QWidget* window, const Controls& controls, ui::SettingsStore& store,
                    capture::CaptureDocument& document, EventLog& log);

    probe::ProbeLink& link() { return m_link; }

    // The device the next "Conectar" opens: the one given for this run, else the settings'
    // "Probe"/"Device", else the first serial port.
    QString device() const;
    // A device for this run only, not stored (the command line's --port).
    void setDeviceForRun(const QString& device) { m_deviceForRun = device; }
    // The operator's choice of device: stored as "Probe"/"Device", and used from the next
    // "Conectar" on, also when it cannot be stored. Throws settings::WriteError.
    void chooseDevice(const QString& device);

    // The reply time-out, 5000 ms unless a test shortens it.
    void setReplyTimeoutMs(int ms) { m_link.setTimeoutMs(ms); }
    // A command still waiting ends now and its handler returns without reporting anything;
    // then the port closes, which writes the trace file.
    void close();

    void connectProbe();
    void resetProbe();
    void uploadOptions();
    void downloadOptions();
    void download();

signals:
    // New text for a panel of the status bar: the firmware version, the download's progress.
    void statusText(int panel, const QString& text);

private:
    bool answered(probe::WaitResult wait);
    QList<QPushButton*> commandButtons() const;
    void waitStarted();
    void waitFinished();
    // connectButton, downloadButton, resetButton, uploadOptionsButton, downloadOptionsButton in
    // this order.
    void setCommandButtons(const QList<bool>& enabled);
    void portLost();
    // The probe's options, channel 1 first, into the document.
    void takeProbeOptions(const probe::ConfigBytes& bytes);

    QWidget* m_window;
    Controls m_controls;
    ui::SettingsStore& m_store;
    capture::CaptureDocument& m_document;
    EventLog& m_log;
    probe::ProbeLink m_link;
    probe::ProbeCommands m_commands{m_link};
    QList<bool> m_enabledBeforeWait;
    QString m_deviceForRun;
    bool m_showProgress = false;
};
