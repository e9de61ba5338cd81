#include "app/main_window.h"

#include "app/log/event_log.h"
#include "app/log/frm_msg.h"
#include "app/skin.h"
#include "app/strip_view.h"
#include "capture/channel_group.h"
#include "capture/channel_icons.h"
#include "display/diagram_view.h"
#include "display/scale_table.h"
#include "probe/probe_commands.h"
#include "probe/probe_link.h"
#include "reports/frm_view.h"
#include "settings/ini_file.h"
#include "ui/dialogs.h"
#include "ui/first_activation.h"
#include "ui/settings_store.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <exception>

TFrmMain::TFrmMain(ui::SettingsStore& store, QWidget* parent)
    : QMainWindow(parent), m_store(store) {
    setObjectName(QStringLiteral("FrmMain"));
    buildLayout();
    m_firstActivation = new ui::FirstActivation(this, m_store, QStringLiteral("MainForm"),
                                                QSize(800, 629), [this] { FormFirstActivate(); });
    // The log window exists from the start, so LogEvent works even if creation stops early.
    m_frmMsg = std::make_unique<TFrmMsg>(m_store);
    m_eventLog = std::make_unique<EventLog>(*m_frmMsg, *LblMsg, *this);
    m_link = std::make_unique<probe::ProbeLink>();
    m_commands = std::make_unique<probe::ProbeCommands>(*m_link);
    wireProbeLink();
    wireDiagram();

    onClick(BtnConecta, &TFrmMain::BtnConectaClick);
    onClick(BtnReiniciar, &TFrmMain::BtnReiniciarClick);
    onClick(BitBtn23, &TFrmMain::BitBtn23Click);
    onClick(BtnUploadConf, &TFrmMain::BtnUploadConfClick);
    onClick(BtnDownloadConf, &TFrmMain::BtnDownloadConfClick);
    onClick(BtnDownload, &TFrmMain::BtnDownloadClick);
    onClick(BtnVerValores, &TFrmMain::BtnVerValoresClick);

    onClick(BtnVerMensajes, &TFrmMain::BtnVerMensajesClick);
    onClick(BtnVerMensajesU, &TFrmMain::BtnVerMensajesUClick);
    connect(SelEscala, &QComboBox::currentIndexChanged, this,
            [this] { guarded([this] { SelEscalaChange(); }); });

    // A failing step ends the creation there, as an error would; the window still opens.
    guarded([this] { FormCreate(); });
    m_frmView = std::make_unique<reports::TFrmView>(m_store);
}

void TFrmMain::onClick(QPushButton* button, void (TFrmMain::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
}

TFrmMain::~TFrmMain() {
    if (m_link) {
        closeProbeLink();
    }
}

void TFrmMain::FormCreate() {
    skin::Activate();
    LblMsg->setText(QString());
    LoadBackgroundImages();
    SelEscalaChange();
    QPalette palette = LblMsg->palette();
    palette.setColor(QPalette::WindowText, EventLog::White);
    LblMsg->setPalette(palette);
    for (capture::TChannelData& channel : m_channels) {
        channel.Active = channel.Raise = channel.Fall = channel.Trigger = channel.Invert = false;
        capture::PackChannelConfig(channel);
    }
    for (int n = 0; n < capture::ChannelCount; ++n) {
        RefreshChannel(n);
    }
    m_firstActivation->arm();
}

bool TFrmMain::firstActivationPending() const {
    return m_firstActivation->pending();
}

void TFrmMain::FormFirstActivate() {
    SelEscala->setCurrentIndex(m_store.IniReadInteger(
        QStringLiteral("Common Settings"), QStringLiteral("Scale"), display::kDefaultScaleIndex));
    SelEscalaChange();
}

void TFrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        guarded([this] { m_firstActivation->FormActivate(); });
    }
}

void TFrmMain::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ui::Dialogs::instance().error(this, QString::fromUtf8(e.what()));
    }
}

// --- event log ---

void TFrmMain::LogEvent(const QString& message, const QColor& colour) {
    m_eventLog->LogEvent(message, colour);
}

void TFrmMain::ReportNoHardware() {
    m_eventLog->ReportNoHardware();
}

void TFrmMain::BtnVerMensajesClick() {
    m_frmMsg->setScrollToLast(false);
    m_frmMsg->showAndActivate();
}

void TFrmMain::BtnVerMensajesUClick() {
    m_frmMsg->setScrollToLast(true);
    m_frmMsg->showAndActivate();
}

// --- channel controls ---

void TFrmMain::channelClick(int channel, capture::ChannelAction action, bool checked) {
    if (action == capture::ChannelAction::OpsEspeciales) {
        return; // "Ops especiales" has no action, not even a refresh
    }
    capture::ApplyChannelAction(m_channels[static_cast<std::size_t>(channel)], action, checked);
    RefreshChannel(channel);
}

void TFrmMain::RefreshChannel(int channel) {
    capture::TChannelData& record = m_channels[static_cast<std::size_t>(channel)];
    ChannelGroups[channel]->showLook(capture::RefreshLook(record));
    capture::PackChannelConfig(record);
    DrawChannelIcons();
}

void TFrmMain::DrawChannelIcons() {
    // Repaint also when a missing icon stops the pass: the stamps before it stand.
    struct Repaint {
        StripView* view;
        ~Repaint() { view->pictureChanged(); }
    } repaint{Image_signals};
    capture::DrawChannelIcons(Image_signals->picture(), m_channels);
}

// --- values report ---

void TFrmMain::BtnVerValoresClick() {
    m_frmView->showValues(m_channels, [this](int channel) { RefreshChannel(channel); });
}

// --- closing ---

void TFrmMain::OpSalirClick() {
    close();
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    closeProbeLink();
    // The settings are saved even if one write fails: the error is shown and the program
    // still ends, since an operator closing the window expects it to go away.
    guarded([this] {
        m_firstActivation->saveGeometry();
        m_store.IniWriteInteger(QStringLiteral("Common Settings"), QStringLiteral("Scale"),
                                SelEscala->currentIndex());
    });
    event->accept();
    m_frmMsg->hide();
    m_frmView->hide();
    emit closed();
}
