#pragma once

#include "probe/link_monitor.h"
#include "probe/probe_commands.h"
#include "probe/probe_link.h"

#include <QList>
#include <QObject>

#include <QString>
#include <functional>

#include <array>

class QAction;
class QWidget;
namespace capture {
class CaptureDocument;
}
namespace ui {
class SettingsStore;
} // namespace ui

namespace app {

class EventLog;

// The probe side of the main window: it owns the link and its commands, starts a command from
// each of the buttons that send one, keeps those buttons disabled while a command is under way
// and turns each command's result, when it comes, into what the operator sees. The options and
// tables the probe reports go into the capture document, which tells the windows.
class ProbeController : public QObject {
    Q_OBJECT
public:
    // Its commands, each an action that the window shows on a designed button; disabled while
    // any command is under way.
    struct Actions {
        QAction* connect = nullptr;         // "Conectar"
        QAction* download = nullptr;        // "Descargar"
        QAction* reset = nullptr;           // "Reiniciar Sonda"
        QAction* uploadOptions = nullptr;   // "Enviar Conf."
        QAction* downloadOptions = nullptr; // "Descargar Conf."
    };

    // window: the parent of the boxes it shows and of the controller itself.
    ProbeController(QWidget* window, ui::SettingsStore& store, capture::CaptureDocument& document,
                    EventLog& log);

    const Actions& actions() const { return m_actions; }

    probe::ProbeLink& link() { return m_link; }
    // The link's lights and the reply's progress.
    probe::LinkMonitor& monitor() { return m_monitor; }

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
    // A command under way ends Aborted and reports nothing; the port closes, which writes the
    // trace file.
    void close();
    // A command is under way: from its start until its result is handed over to be shown.
    bool commandRunning() const { return m_commands.isRunning(); }

    // Each starts its command and returns; the result is shown when it comes. Each throws
    // PortError when another command is under way or the port cannot be used.
    void connectProbe();
    void resetProbe();
    void uploadOptions();
    void downloadOptions();
    // Asked before a download replaces the capture; false leaves it (the user kept what was
    // unsaved).
    void setReplaceGuard(std::function<bool()> guard) { m_replaceGuard = std::move(guard); }
    void download();

signals:
    // New text for a panel of the status bar: the firmware version, the download's progress.
    void statusText(int panel, const QString& text);
    // A command started (true) or ended (false): nothing else may read or write the capture
    // meanwhile.
    void commandRunningChanged(bool running);

private:
    // The result's error raised; then whether it was answered: a time-out is reported, an
    // abort (the window is closing) and a lost device (told by portLost) end it silently.
    bool answered(const probe::CommandOutcome& outcome);
    // A completion that runs handler on the result, its errors shown in the error box.
    template <typename Result>
    probe::ProbeCommands::Completion<Result> shown(void (ProbeController::*handler)(const Result&));
    void identified(const probe::IdentifyResult& reply);
    void wasReset(const probe::CommandOutcome& outcome);
    void optionsUploaded(const probe::UploadResult& result);
    void optionsDownloaded(const probe::ConfigDownloadResult& result);
    void downloaded(const probe::DownloadResult& result);
    void refuseWhileRunning() const;
    QList<QAction*> commandActions() const;
    QAction* makeAction(const char* name, const QString& text, bool enabled,
                        void (ProbeController::*handler)());
    void commandStarted();
    void commandFinished();
    // connect, download, reset, uploadOptions, downloadOptions in this order.
    void setCommandButtons(const QList<bool>& enabled);
    void portLost();
    // The probe's options, channel 1 first, into the document.
    void takeProbeOptions(const probe::ConfigBytes& bytes);

    QWidget* m_window;
    Actions m_actions;
    ui::SettingsStore& m_store;
    capture::CaptureDocument& m_document;
    EventLog& m_log;
    probe::ProbeLink m_link;
    // Made before anything else listens to the link (see LinkMonitor).
    probe::LinkMonitor m_monitor{m_link};
    probe::ProbeCommands m_commands{m_link};
    // The channels a command reads and fills while it runs: a copy of the document's, which
    // gets what the command brings.
    capture::Channels m_commandChannels{};
    // While an upload runs: the document's option changes follow into m_commandChannels.
    QMetaObject::Connection m_followOptions;
    QList<bool> m_enabledBeforeWait;
    QString m_deviceForRun;
    bool m_showProgress = false;
    std::function<bool()> m_replaceGuard;
};

} // namespace app
