#include "app/probe_controller.h"

#include "app/log/event_log.h"
#include "app/status_panels.h"
#include "capture/capture_document.h"
#include "probe/firmware_version.h"
#include "probe/port_error.h"
#include "probe/reply_framer.h"
#include "ui/dialogs.h"
#include "ui/file_places.h"
#include "ui/guarded.h"
#include "ui/probe_device.h"
#include "ui/settings_store.h"

#include <QAction>
#include <QWidget>

#include <exception>

namespace app {

namespace {
constexpr int kFirmwarePanel = 1;
constexpr int kProgressPanel = 6;
constexpr const char* kResetQuestion =
    "¿Borrar la tabla de la sonda? Los valores que no se hayan descargado se perderán.";
} // namespace

ProbeController::ProbeController(QWidget* window, ui::SettingsStore& store,
                                 capture::CaptureDocument& document, EventLog& log)
    : QObject(window), m_window(window), m_store(store), m_document(document), m_log(log) {
    setObjectName(QStringLiteral("probeController"));
    m_link.setTraceFileName(ui::traceFilePath());
    // Until "Conectar" has found the probe, only it can be used.
    m_actions = {
        makeAction("connectAction", QStringLiteral("Conectar"), true,
                   &ProbeController::connectProbe),
        makeAction("downloadAction", QStringLiteral("Descargar"), false,
                   &ProbeController::download),
        makeAction("resetAction", QStringLiteral("Reiniciar Sonda"), false,
                   &ProbeController::resetProbe),
        makeAction("uploadOptionsAction", QStringLiteral("Enviar Conf."), false,
                   &ProbeController::uploadOptions),
        makeAction("downloadOptionsAction", QStringLiteral("Descargar Conf."), false,
                   &ProbeController::downloadOptions),
    };
    connect(&m_commands, &probe::ProbeCommands::started, this, &ProbeController::commandStarted);
    connect(&m_commands, &probe::ProbeCommands::finished, this, &ProbeController::commandFinished);
    connect(&m_link, &probe::ProbeLink::oversizeFrameDropped, this, [this] {
        m_log.logEvent(QStringLiteral("ERROR : La sonda envió una línea de más de %1 caracteres; "
                                      "descartada")
                           .arg(probe::ReplyFramer::kMaxFrameLength),
                       EventLog::kRed);
    });
    for (auto signal : {&probe::ProbeLink::portError, &probe::ProbeLink::waitOverrun,
                        &probe::ProbeLink::traceNotWritten}) {
        connect(&m_link, signal, this,
                [this](const QString& message) { m_log.logEvent(message, EventLog::kRed); });
    }
    connect(&m_link, &probe::ProbeLink::portLost, this, &ProbeController::portLost);
    // The box over the window shows the same text.
    m_commands.onReplyRejected([this](const std::string& text) {
        m_log.logEvent(QStringLiteral("ERROR : ") + QString::fromStdString(text), EventLog::kRed);
    });
    connect(&m_monitor, &probe::LinkMonitor::framesReceived, this, [this](int count) {
        if (m_showProgress) {
            emit statusText(kProgressPanel, QStringLiteral("Recibidas %1").arg(count));
        }
    });
}

QAction* ProbeController::makeAction(const char* name, const QString& text, bool enabled,
                                     void (ProbeController::*handler)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    ui::onTrigger(action, m_window, this, handler);
    return action;
}

void ProbeController::close() {
    m_commands.abort();
    if (m_link.isOpen()) {
        m_link.close();
    }
}

// The one place a command's end becomes what the operator sees: an error is shown in its box,
// a time-out is reported; either ends the command's handling.
bool ProbeController::answered(const probe::CommandOutcome& outcome) {
    if (outcome.error) {
        outcome.error->raise();
    }
    switch (outcome.wait) {
    case probe::WaitResult::Done:
        return true;
    case probe::WaitResult::TimedOut:
        m_log.reportNoHardware();
        return false;
    case probe::WaitResult::Aborted:
    case probe::WaitResult::PortLost: // told by portLost()
        return false;
    }
    return false;
}

// Result is deduced from the handler: shown(&ProbeController::identified) yields a completion for
// IdentifyResult. The returned lambda outlives this call, so it captures this and handler by
// value; result is captured by reference and is good only while the completion runs.
template <typename Result>
probe::ProbeCommands::Completion<Result>
ProbeController::shown(void (ProbeController::*handler)(const Result&)) {
    return [this, handler](const Result& result) {
        ui::guarded(m_window, [this, handler, &result] { (this->*handler)(result); });
    };
}

// The window returns to its state before "Conectar", and says how to get back.
void ProbeController::portLost() {
    const QList<bool> beforeConnect{true, false, false, false, false};
    // During a command the buttons are already disabled, and commandFinished() would bring back
    // the states from before the loss. Say all five were enabled when a download began: replacing
    // the list makes the end of that download enable connectButton alone.
    if (m_commands.isRunning()) {
        m_enabledBeforeWait = beforeConnect; // what the command's end restores
    } else {
        setCommandButtons(beforeConnect);
    }
    emit statusText(kFirmwarePanel, StatusPanels::designText(kFirmwarePanel));
    m_log.logEvent(QStringLiteral("ERROR : Se perdió la conexión con la sonda en %1; pulse "
                                  "\"Conectar\" para volver a conectar")
                       .arg(m_link.device()),
                   EventLog::kRed);
}

QList<QAction*> ProbeController::commandActions() const {
    return {m_actions.connect, m_actions.download, m_actions.reset, m_actions.uploadOptions,
            m_actions.downloadOptions};
}

// One command at a time: while one is under way, pauses included, no button can start another.
void ProbeController::commandStarted() {
    m_enabledBeforeWait.clear();
    for (QAction* action : commandActions()) {
        m_enabledBeforeWait.push_back(action->isEnabled());
        action->setEnabled(false);
    }
    emit commandRunningChanged(true);
}

void ProbeController::commandFinished() {
    // This has to run before the result's handler: identified() enables four buttons, and a
    // restore after it could disable them again. The signal goes out once the buttons are back in
    // place.
    setCommandButtons(m_enabledBeforeWait);
    emit commandRunningChanged(false);
}

void ProbeController::setCommandButtons(const QList<bool>& enabled) {
    const QList<QAction*> actions = commandActions();
    for (qsizetype i = 0; i < actions.size() && i < enabled.size(); ++i) {
        actions[i]->setEnabled(enabled[i]);
    }
}

void ProbeController::refuseWhileRunning() const {
    if (m_commands.isRunning()) {
        throw probe::PortError(probe::kCommandWaitingText);
    }
}

QString ProbeController::device() const {
    return m_deviceForRun.isEmpty() ? ui::probeDevice(m_store) : m_deviceForRun;
}

void ProbeController::chooseDevice(const QString& device) {
    // Set before the write, which can throw: if it does, clear() is not reached and device() goes
    // on giving the choice from memory. When the write succeeds the field is emptied, and device()
    // reads the settings again.
    m_deviceForRun = device;
    m_store.writeString(QStringLiteral("Probe"), QStringLiteral("Device"), device);
    m_deviceForRun.clear();
}

void ProbeController::connectProbe() {
    // Before the port is touched: closing it would cut the command under way short.
    refuseWhileRunning();
    const QString wanted = device();
    // Another device was chosen since the port opened: it takes the old one's place.
    if (m_link.isOpen() && m_link.device() != wanted) {
        m_link.close();
    }
    if (!m_link.isOpen()) {
        m_link.open(wanted);
    }
    m_commands.identify(shown(&ProbeController::identified));
}

void ProbeController::identified(const probe::IdentifyResult& reply) {
    if (!answered(reply)) {
        return;
    }
    if (!reply.version) {
        m_log.logEvent(QString::fromUtf8(probe::kNoDataText), EventLog::kRed);
        return;
    }
    const QString version = QString::fromStdString(*reply.version);
    emit statusText(kFirmwarePanel, QStringLiteral("Firmware : ") + version);
    for (QAction* action : {m_actions.download, m_actions.reset, m_actions.uploadOptions,
                            m_actions.downloadOptions}) {
        action->setEnabled(true);
    }
    m_log.logEvent(QStringLiteral("Conectado con Hardware : PIC 18F4550 Firmware : Versión ") +
                       version,
                   EventLog::kWhite);
}

void ProbeController::resetProbe() {
    // Checked before the question, so the operator is not asked to confirm a command that cannot
    // start.
    refuseWhileRunning();
    // The probe's table may hold a capture not yet downloaded.
    if (!ui::Dialogs::instance().confirm(m_window, QString::fromUtf8(kResetQuestion))) {
        return;
    }
    m_commands.reset(shown(&ProbeController::wasReset));
}

void ProbeController::wasReset(const probe::CommandOutcome& outcome) {
    if (answered(outcome)) {
        m_log.logEvent(EventLog::now() +
                           QStringLiteral(" > Reiniciada tabla de valores en PIC 18F4550"),
                       EventLog::kWhite);
    }
}

void ProbeController::uploadOptions() {
    refuseWhileRunning();
    if (!ui::Dialogs::instance().confirm(m_window,
                                         QStringLiteral("¿Enviar configuracion a la sonda??"))) {
        return;
    }
    // The options travel as they stand at each send: a channel control changed while the
    // command is under way reaches the copy it reads, until its result comes.
    m_commandChannels = m_document.channels();
    // Keeps at most one following connection: if an earlier upload never reached
    // optionsUploaded(), its connection is dropped here. An empty handle, as on the first upload,
    // is simply ignored.
    disconnect(m_followOptions);
    m_followOptions =
        connect(&m_document, &capture::CaptureDocument::optionsChanged, this, [this](int channel) {
            m_commandChannels[static_cast<std::size_t>(channel)] = m_document.channel(channel);
        });
    m_commands.uploadConfig(m_commandChannels, shown(&ProbeController::optionsUploaded));
}

void ProbeController::optionsUploaded(const probe::UploadResult& result) {
    // Comes before answered(), which may throw or return false: the document's changes must stop
    // reaching the copy however the upload ended.
    disconnect(m_followOptions);
    if (answered(result)) {
        ui::Dialogs::instance().message(m_window, QString::fromStdString(result.message));
    }
}

void ProbeController::downloadOptions() {
    m_commands.downloadConfig(shown(&ProbeController::optionsDownloaded));
}

void ProbeController::optionsDownloaded(const probe::ConfigDownloadResult& result) {
    if (!answered(result)) {
        return;
    }
    // Only a complete answer gets here, so after a time-out or a lost port the document keeps its
    // own options.
    takeProbeOptions(result.bytes);
}

void ProbeController::takeProbeOptions(const probe::ConfigBytes& bytes) {
    for (int n = 0; n < capture::kChannelCount; ++n) {
        m_document.setOptionsByte(n, bytes[static_cast<std::size_t>(n)]);
    }
}

void ProbeController::download() {
    if (m_replaceGuard && !m_replaceGuard()) {
        return;
    }
    // The command fills a copy; what the probe reported goes into the document as it arrives.
    m_commandChannels = m_document.channels();
    probe::DownloadHooks hooks;
    hooks.configApplied = [this] {
        probe::ConfigBytes bytes{};
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            bytes[n] = m_commandChannels[n].optionsByte;
        }
        takeProbeOptions(bytes);
        m_showProgress = true; // "X" comes next
    };
    // The download goes on with "X" after the missing options are reported.
    hooks.configTimedOut = [this] {
        m_log.reportNoHardware();
        m_showProgress = true;
    };
    m_commands.download(m_commandChannels, std::move(hooks), shown(&ProbeController::downloaded));
}

void ProbeController::downloaded(const probe::DownloadResult& result) {
    // However the download ended, the count of lines received goes.
    m_showProgress = false;
    emit statusText(kProgressPanel, QString());
    if (!answered(result)) {
        return;
    }
    m_log.logEvent(EventLog::now() + QStringLiteral(" > Descargada tabla de valores"),
                   EventLog::kWhite);
    for (const std::string& dropped : probe::droppedHalvesMessages(result.table)) {
        m_log.logEvent(QString::fromStdString(dropped), EventLog::kWhite);
    }
    // Only the tables: options changed on the channel controls while "X" was awaited stand.
    m_document.replaceEdgeTables(result.table.edges, {capture::CaptureSource::Kind::Probe, {}});
}

} // namespace app
