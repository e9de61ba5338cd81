// The handlers that talk to the probe.
#include "app/main_window.h"

#include "app/log/event_log.h"
#include "app/status_panels.h"
#include "probe/firmware_version.h"
#include "probe/probe_commands.h"
#include "probe/probe_link.h"
#include "ui/dialogs.h"
#include "ui/probe_device.h"
#include "ui/status_light.h"

#include <QPushButton>

namespace {
QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

const QString kOversizeText =
    QStringLiteral("ERROR : La sonda envió una línea de más de 4096 caracteres; descartada");
constexpr int kProgressPanel = 6;
} // namespace

// The link starts out with the time-out kept in m_timeoutMs, the value setReplyTimeoutMs() also
// updates.
void TFrmMain::wireProbeLink() {
    m_link->setTimeoutMs(m_timeoutMs);
    connect(m_link.get(), &probe::ProbeLink::connectedChanged, ApdStatusLight_Serie_Connected,
            &ui::StatusLight::setLit);
    connect(m_link.get(), &probe::ProbeLink::ctsChanged, ApdStatusLight_Serie_CTS,
            &ui::StatusLight::setLit);
    connect(m_link.get(), &probe::ProbeLink::rxChanged, ApdStatusLight_Serie_RX,
            &ui::StatusLight::setLit);
    connect(m_link.get(), &probe::ProbeLink::txChanged, ApdStatusLight_Serie_TX,
            &ui::StatusLight::setLit);
    connect(m_link.get(), &probe::ProbeLink::waitStarted, this, &TFrmMain::probeWaitStarted);
    connect(m_link.get(), &probe::ProbeLink::waitFinished, this, &TFrmMain::probeWaitFinished);
    connect(m_link.get(), &probe::ProbeLink::oversizeFrameDropped, this,
            [this] { LogEvent(kOversizeText, EventLog::Red); });
    connect(m_link.get(), &probe::ProbeLink::portError, this,
            [this](const QString& message) { LogEvent(message, EventLog::Red); });
    // The count reaches the status bar only between the hooks of BtnDownloadClick() that set
    // m_showProgress and the end of that handler; lines received for other commands leave the
    // panel alone.
    connect(m_link.get(), &probe::ProbeLink::framesReceived, this, [this](int count) {
        if (m_showProgress) {
            StatusBar->setText(kProgressPanel, QStringLiteral("Recibidas %1").arg(count));
        }
    });
}

void TFrmMain::setReplyTimeoutMs(int ms) {
    m_timeoutMs = ms;
    m_link->setTimeoutMs(ms);
}

bool TFrmMain::probeBusy() const {
    return m_link->isWaiting();
}

// The order matters: probeWaitStarted() stores one state per button and probeWaitFinished() gives
// them back by index, so both must walk this same list.
QList<QPushButton*> TFrmMain::probeButtons() const {
    return {BtnConecta, BtnDownload, BtnReiniciar, BtnUploadConf, BtnDownloadConf};
}

// One command at a time: while a reply is awaited no button can start another command.
void TFrmMain::probeWaitStarted() {
    // Without the clear, states of an earlier wait would stay in front and be the ones given back.
    m_probeButtonsBefore.clear();
    for (QPushButton* button : probeButtons()) {
        m_probeButtonsBefore.push_back(button->isEnabled());
        button->setEnabled(false);
    }
}

void TFrmMain::probeWaitFinished() {
    const QList<QPushButton*> buttons = probeButtons();
    // Bounded by the shorter list, so a finish with no states recorded changes no button. With
    // {true, false, false, false, false} recorded, only BtnConecta comes back enabled.
    for (qsizetype i = 0; i < buttons.size() && i < m_probeButtonsBefore.size(); ++i) {
        buttons[i]->setEnabled(m_probeButtonsBefore[i]);
    }
}

void TFrmMain::BtnConectaClick() {
    // The device setting is read only when a port has to be opened; with the port open, a press
    // just identifies the probe again.
    if (!m_link->isOpen()) {
        m_link->open(ui::probeDevice(m_store));
    }
    const probe::IdentifyResult reply = m_commands->identify();
    if (reply.wait == probe::WaitResult::Aborted) {
        return;
    }
    if (reply.wait == probe::WaitResult::TimedOut) {
        ReportNoHardware();
        return;
    }
    if (!reply.version) {
        LogEvent(QString::fromUtf8(probe::kNoDataText), EventLog::Red);
        return;
    }
    const QString version = utf8(*reply.version);
    StatusBar->setText(1, QStringLiteral("Firmware : ") + version);
    // Enabled only after the wait is over: probeWaitFinished() puts back the states from before it
    // and would undo this.
    for (QPushButton* button : {BtnDownload, BtnReiniciar, BtnUploadConf, BtnDownloadConf}) {
        button->setEnabled(true);
    }
    LogEvent(QStringLiteral("Conectado con Hardware : PIC 18F4550 Firmware : Versión ") + version,
             EventLog::White);
}

void TFrmMain::BtnReiniciarClick() {
    // An aborted wait matches neither branch and leaves no line in the log.
    const probe::WaitResult wait = m_commands->reset();
    if (wait == probe::WaitResult::TimedOut) {
        ReportNoHardware();
    } else if (wait == probe::WaitResult::Done) {
        LogEvent(EventLog::Now() + QStringLiteral(" > Reiniciada tabla de valores en PIC 18F4550"),
                 EventLog::White);
    }
}

void TFrmMain::BtnUploadConfClick() {
    if (!ui::Dialogs::instance().confirm(this,
                                         QStringLiteral("¿Enviar configuracion a la sonda??"))) {
        return;
    }
    const probe::UploadResult result = m_commands->uploadConfig(m_channels);
    if (result.wait == probe::WaitResult::TimedOut) {
        ReportNoHardware();
    } else if (result.wait == probe::WaitResult::Done) {
        ui::Dialogs::instance().message(this, utf8(result.message));
    }
}

void TFrmMain::BtnDownloadConfClick() {
    const probe::ConfigDownloadResult result = m_commands->downloadConfig();
    if (result.wait == probe::WaitResult::TimedOut) {
        ReportNoHardware();
        return;
    }
    if (result.wait != probe::WaitResult::Done) {
        return;
    }
    // Reached only with a complete answer, so a time-out or an abort leaves m_channels as it was.
    probe::ApplyConfigBytes(m_channels, result.bytes);
    for (int n = 0; n < capture::ChannelCount; ++n) {
        RefreshChannel(n);
    }
}

void TFrmMain::BtnDownloadClick() {
    // The download has two waits: the options first, then the table. A time-out on the options is
    // reported by its hook without ending the download, so the operator can get two reports if the
    // table fails to come as well.
    probe::DownloadHooks hooks;
    hooks.configApplied = [this] {
        for (int n = 0; n < capture::ChannelCount; ++n) {
            RefreshChannel(n);
        }
        m_showProgress = true; // "X" comes next
    };
    hooks.configTimedOut = [this] {
        ReportNoHardware();
        m_showProgress = true;
    };
    // A destructor resets the progress, so the flag and the panel are cleared on each way out: the
    // early returns, the normal end and an exception. It runs last, after BtnVerValoresClick().
    struct ProgressOff {
        TFrmMain* w;
        ~ProgressOff() {
            w->m_showProgress = false;
            w->StatusBar->setText(kProgressPanel, QString());
        }
    } progressOff{this};

    const probe::DownloadResult result = m_commands->download(m_channels, hooks);
    if (result.wait == probe::WaitResult::TimedOut) {
        ReportNoHardware();
        return;
    }
    if (result.wait != probe::WaitResult::Done) {
        return;
    }
    // Only a finished download gets here, so the buttons that work on the table are not enabled by
    // a failed one.
    BtnRedibujar->setEnabled(true);
    BtnCopy->setEnabled(true);
    LogEvent(EventLog::Now() + QStringLiteral(" > Descargada tabla de valores"), EventLog::White);
    for (const std::string& dropped : probe::DroppedHalvesMessages(result.table)) {
        LogEvent(utf8(dropped), EventLog::White);
    }
    BtnVerValores->setEnabled(true);
    BtnEditData->setEnabled(true);
    BtnVerValoresClick();
}

void TFrmMain::BitBtn23Click() {}

void TFrmMain::closeProbeLink() {
    // A command still waiting ends now; its handler returns without reporting anything.
    m_link->abortWait();
    if (m_link->isOpen()) {
        m_link->close();
    }
}
