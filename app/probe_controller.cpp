#include "app/probe_controller.h"

#include "app/log/event_log.h"
#include "app/status_panels.h"
#include "capture/capture_document.h"
#include "probe/firmware_version.h"
#include "probe/reply_framer.h"
#include "ui/dialogs.h"
#include "ui/file_places.h"
#include "ui/guarded.h"
#include "ui/probe_device.h"
#include "ui/settings_store.h"
#include "ui/status_light.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QWidget>

namespace {
constexpr int kFirmwarePanel = 1;
constexpr int kProgressPanel = 6;
constexpr const char* kResetQuestion =
    "¿Borrar la tabla de la sonda? Los valores que no se hayan descargado se perderán.";
} // namespace

ProbeController::ProbeController(QWidget* window, const Controls& controls,
                                 ui::SettingsStore& store, capture::CaptureDocument& document,
                                 EventLog& log)
    : QObject(window), m_window(window), m_controls(controls), m_store(store), m_document(document),
      m_log(log) {
    setObjectName(QStringLiteral("probeController"));
    m_link.setTraceFileName(ui::traceFilePath());
    const std::array<void (probe::ProbeLink::*)(bool), 4> lightSignals{
        &probe::ProbeLink::connectedChanged, &probe::ProbeLink::ctsChanged,
        &probe::ProbeLink::rxChanged, &probe::ProbeLink::txChanged};
    for (std::size_t i = 0; i < lightSignals.size(); ++i) {
        connect(&m_link, lightSignals[i], m_controls.lights[i], &ui::StatusLight::setLit);
    }
    connect(&m_link, &probe::ProbeLink::waitStarted, this, &ProbeController::waitStarted);
    connect(&m_link, &probe::ProbeLink::waitFinished, this, &ProbeController::waitFinished);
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
    connect(&m_link, &probe::ProbeLink::framesReceived, this, [this](int count) {
        if (m_showProgress) {
            emit statusText(kProgressPanel, QStringLiteral("Recibidas %1").arg(count));
        }
    });

    ui::onClick(m_controls.connectButton, this, &ProbeController::connectProbe);
    ui::onClick(m_controls.resetButton, this, &ProbeController::resetProbe);
    ui::onClick(m_controls.uploadOptionsButton, this, &ProbeController::uploadOptions);
    ui::onClick(m_controls.downloadOptionsButton, this, &ProbeController::downloadOptions);
    ui::onClick(m_controls.downloadButton, this, &ProbeController::download);
}

void ProbeController::close() {
    m_link.abortWait();
    if (m_link.isOpen()) {
        m_link.close();
    }
}

// The one place a command's wait becomes what the operator sees: a time-out is reported and
// ends the handler; an abort (the window is closing) ends it silently.
bool ProbeController::answered(probe::WaitResult wait) {
    switch (wait) {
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

// The window returns to its state before "Conectar", and says how to get back.
void ProbeController::portLost() {
    const QList<bool> beforeConnect{true, false, false, false, false};
    if (m_link.isWaiting()) {
        m_enabledBeforeWait = beforeConnect; // what the wait's end restores
    } else {
        setCommandButtons(beforeConnect);
    }
    emit statusText(kFirmwarePanel, StatusPanels::designText(kFirmwarePanel));
    m_log.logEvent(QStringLiteral("ERROR : Se perdió la conexión con la sonda en %1; pulse "
                                  "\"Conectar\" para volver a conectar")
                       .arg(m_link.device()),
                   EventLog::kRed);
}

QList<QPushButton*> ProbeController::commandButtons() const {
    return {m_controls.connectButton, m_controls.downloadButton, m_controls.resetButton,
            m_controls.uploadOptionsButton, m_controls.downloadOptionsButton};
}

// One command at a time: while a reply is awaited no button can start another command.
void ProbeController::waitStarted() {
    m_enabledBeforeWait.clear();
    for (QPushButton* button : commandButtons()) {
        m_enabledBeforeWait.push_back(button->isEnabled());
        button->setEnabled(false);
    }
}

void ProbeController::waitFinished() {
    setCommandButtons(m_enabledBeforeWait);
}

void ProbeController::setCommandButtons(const QList<bool>& enabled) {
    const QList<QPushButton*> buttons = commandButtons();
    for (qsizetype i = 0; i < buttons.size() && i < enabled.size(); ++i) {
        buttons[i]->setEnabled(enabled[i]);
    }
}

QString ProbeController::device() const {
    return m_deviceForRun.isEmpty() ? ui::probeDevice(m_store) : m_deviceForRun;
}

void ProbeController::chooseDevice(const QString& device) {
    m_deviceForRun = device;
    m_store.writeString(QStringLiteral("Probe"), QStringLiteral("Device"), device);
    m_deviceForRun.clear();
}

void ProbeController::connectProbe() {
    const QString wanted = device();
    // Another device was chosen since the port opened: it takes the old one's place.
    if (m_link.isOpen() && m_link.device() != wanted) {
        m_link.close();
    }
    if (!m_link.isOpen()) {
        m_link.open(wanted);
    }
    const probe::IdentifyResult reply = m_commands.identify();
    if (!answered(reply.wait)) {
        return;
    }
    if (!reply.version) {
        m_log.logEvent(QString::fromUtf8(probe::kNoDataText), EventLog::kRed);
        return;
    }
    const QString version = QString::fromStdString(*reply.version);
    emit statusText(kFirmwarePanel, QStringLiteral("Firmware : ") + version);
    for (QPushButton* button : {m_controls.downloadButton, m_controls.resetButton,
                                m_controls.uploadOptionsButton, m_controls.downloadOptionsButton}) {
        button->setEnabled(true);
    }
    m_log.logEvent(QStringLiteral("Conectado con Hardware : PIC 18F4550 Firmware : Versión ") +
                       version,
                   EventLog::kWhite);
}

void ProbeController::resetProbe() {
    // The probe's table may hold a capture not yet downloaded.
    if (!ui::Dialogs::instance().confirm(m_window, QString::fromUtf8(kResetQuestion))) {
        return;
    }
    if (answered(m_commands.reset())) {
        m_log.logEvent(EventLog::now() +
                           QStringLiteral(" > Reiniciada tabla de valores en PIC 18F4550"),
                       EventLog::kWhite);
    }
}

void ProbeController::uploadOptions() {
    if (!ui::Dialogs::instance().confirm(m_window,
                                         QStringLiteral("¿Enviar configuracion a la sonda??"))) {
        return;
    }
    // The options travel as they stand at each send: a channel control changed while a reply
    // is awaited reaches the copy the command reads.
    capture::Channels sent = m_document.channels();
    const QMetaObject::Connection follow = connect(
        &m_document, &capture::CaptureDocument::optionsChanged, this, [this, &sent](int channel) {
            sent[static_cast<std::size_t>(channel)] = m_document.channel(channel);
        });
    const auto unfollow = qScopeGuard([&follow] { disconnect(follow); });
    const probe::UploadResult result = m_commands.uploadConfig(sent);
    if (answered(result.wait)) {
        ui::Dialogs::instance().message(m_window, QString::fromStdString(result.message));
    }
}

void ProbeController::takeProbeOptions(const probe::ConfigBytes& bytes) {
    for (int n = 0; n < capture::kChannelCount; ++n) {
        m_document.setOptionsByte(n, bytes[static_cast<std::size_t>(n)]);
    }
}

void ProbeController::downloadOptions() {
    const probe::ConfigDownloadResult result = m_commands.downloadConfig();
    if (!answered(result.wait)) {
        return;
    }
    takeProbeOptions(result.bytes);
}

void ProbeController::download() {
    // The command fills a copy; what the probe reported goes into the document as it arrives.
    capture::Channels received = m_document.channels();
    probe::DownloadHooks hooks;
    hooks.configApplied = [this, &received] {
        probe::ConfigBytes bytes{};
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            bytes[n] = received[n].optionsByte;
        }
        takeProbeOptions(bytes);
        m_showProgress = true; // "X" comes next
    };
    // The download goes on with "X" after the missing options are reported.
    hooks.configTimedOut = [this] {
        answered(probe::WaitResult::TimedOut);
        m_showProgress = true;
    };
    struct ProgressOff {
        ProbeController* controller;
        ~ProgressOff() {
            controller->m_showProgress = false;
            emit controller->statusText(kProgressPanel, QString());
        }
    } progressOff{this};

    const probe::DownloadResult result = m_commands.download(received, hooks);
    if (!answered(result.wait)) {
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
