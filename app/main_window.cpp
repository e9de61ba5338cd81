#include "app/main_window.h"

#include "app/capture_files.h"
#include "app/diagram_panel.h"
#include "app/log/event_log.h"
#include "app/log/frm_msg.h"
#include "app/probe_controller.h"
#include "app/probe_port_dialog.h"
#include "app/skin.h"
#include "app/status_panels.h"
#include "capture/channel_group.h"
#include "display/scale_table.h"
#include "probe/frm_config.h"
#include "probe/probe_link.h"
#include "probe/serial_ports.h"
#include "reports/edit_data_command.h"
#include "reports/frm_view.h"
#include "ui/dialogs.h"
#include "ui/first_activation.h"
#include "ui/fonts.h"
#include "ui/guarded.h"
#include "ui/placed_controls.h"
#include "ui/settings_store.h"
#include "ui/status_light.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor kSerialLit(0, 255, 255);
const QColor kSerialNotLit(0, 64, 128);
} // namespace

struct TFrmMain::ProbeControls : ProbeController::Controls {};
struct TFrmMain::FileControls : CaptureFiles::Controls {};

TFrmMain::TFrmMain(ui::SettingsStore& store, QWidget* parent)
    : QMainWindow(parent), m_store(store) {
    setObjectName(QStringLiteral("FrmMain"));
    ProbeControls probeControls;
    FileControls fileControls;
    buildLayout(probeControls, fileControls);
    m_firstActivation = new ui::FirstActivation(this, m_store, QStringLiteral("MainForm"),
                                                QSize(800, 629), [this] { FormFirstActivate(); });
    // The log window exists from the start, so LogEvent works even if creation stops early.
    m_frmMsg = std::make_unique<TFrmMsg>(m_store);
    m_eventLog = std::make_unique<EventLog>(*m_frmMsg, *m_diagram->messageLine(), *this);
    m_probe = new ProbeController(this, probeControls, m_store, m_channels, *m_eventLog);
    m_captureFiles = new CaptureFiles(this, fileControls, m_store, m_channels, *m_eventLog);
    wire();

    // A failing step ends the creation there, as an error would; the window still opens.
    ui::guarded(this, [this] { FormCreate(); });
    m_frmView = std::make_unique<reports::TFrmView>(m_store);
    reportUnreadableSettings();
}

TFrmMain::~TFrmMain() {
    // While the log and the lights still exist: closing writes the trace and may report.
    m_probe->close();
}

// --- layout ---

void TFrmMain::buildLayout(ProbeControls& probe, FileControls& files) {
    setWindowTitle(QString::fromLatin1(kTitle));
    setFont(ui::verdanaFont());
    setMinimumSize(800, 629);
    resize(886, 644);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildHeader(central, probe));

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    outer->addLayout(middle, 1);
    middle->addWidget(buildToolPanel(central, probe));
    m_diagram = new DiagramPanel(m_channels, central);
    middle->addWidget(m_diagram, 1);

    m_statusBar = new StatusPanels(central);
    outer->addWidget(m_statusBar);

    files.BtnGuardar = m_diagram->guardarButton();
    files.BtnRecuperar = m_diagram->recuperarButton();
    buildMenu(files);
}

QWidget* TFrmMain::buildHeader(QWidget* parent, ProbeControls& probe) {
    auto* header = new QFrame(parent);
    header->setObjectName(QStringLiteral("Panel_Cabecera"));
    header->setFixedHeight(37);
    auto* sonda = new QLabel(QStringLiteral("Sonda"), header);
    sonda->setFont(ui::verdanaFont(11, true));
    sonda->move(14, 12);
    probe.BtnConecta =
        ui::placedButton(header, "BtnConecta", QStringLiteral("Conectar"), {68, 8, 82, 20});
    ui::onClick(ui::placedButton(header, "BtnConfigura", QStringLiteral("..."), {153, 8, 21, 20}),
                this, &TFrmMain::BtnConfiguraClick);
    probe.BtnDownload = ui::placedButton(header, "BtnDownload", QStringLiteral("Descargar"),
                                         {195, 8, 105, 20}, false);
    probe.BitBtn23 = ui::placedButton(header, "BitBtn23", QString(), {301, 8, 105, 20}, false);
    probe.BtnReiniciar = ui::placedButton(header, "BtnReiniciar", QStringLiteral("Reiniciar Sonda"),
                                          {406, 8, 105, 20}, false);

    // Decoration on the right edge: a sunken panel of narrow bevels.
    QFrame* dumb = ui::sunkenPanel(header, "Panel_Dumb");
    dumb->setFixedSize(289, 37);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addStretch(1);
    headerLayout->addWidget(dumb);
    for (int i = 0; i < 20; ++i) {
        auto* bevel = new QFrame(dumb);
        bevel->setFrameShape(QFrame::VLine);
        bevel->setFrameShadow(QFrame::Sunken);
        bevel->setGeometry(8 + i * 14, 6, 4, 25);
    }
    return header;
}

QWidget* TFrmMain::buildToolPanel(QWidget* parent, ProbeControls& probe) {
    auto* tools = new QFrame(parent);
    tools->setObjectName(QStringLiteral("Panel_Herramientas"));
    tools->setFixedWidth(140);

    QFrame* serial = ui::sunkenPanel(tools, "Panel_Serie");
    serial->setGeometry(7, 11, 125, 13);
    struct Light {
        const char* name;
        int x;
        const char* hint;
    };
    const std::array<Light, 4> lights{{
        {"ApdStatusLight_Serie_Connected", 25, "Conectado a Puerto Serie COMx"},
        {"ApdStatusLight_Serie_CTS", 47, "CTS"},
        {"ApdStatusLight_Serie_RX", 68, "RX"},
        {"ApdStatusLight_Serie_TX", 89, "TX"},
    }};
    for (std::size_t i = 0; i < lights.size(); ++i) {
        auto* lamp = new ui::StatusLight(kSerialLit, kSerialNotLit, serial);
        lamp->setObjectName(QString::fromLatin1(lights[i].name));
        lamp->setToolTip(QString::fromLatin1(lights[i].hint));
        lamp->setGeometry(lights[i].x, 3, 8, 7);
        probe.lights[i] = lamp;
    }

    const std::array<int, capture::kChannelCount> tops{59, 201, 344};
    for (int n = 0; n < capture::kChannelCount; ++n) {
        auto* group = new capture::ChannelGroup(n, tools);
        group->move(7, tops[static_cast<std::size_t>(n)]);
        m_channelGroups[static_cast<std::size_t>(n)] = group;
    }

    probe.BtnUploadConf = ui::placedButton(tools, "BtnUploadConf", QStringLiteral("Enviar Conf."),
                                           {12, 488, 115, 20}, false);
    probe.BtnDownloadConf = ui::placedButton(
        tools, "BtnDownloadConf", QStringLiteral("Descargar Conf."), {12, 511, 115, 20}, false);
    return tools;
}

void TFrmMain::buildMenu(FileControls& files) {
    QMenu* sistema = menuBar()->addMenu(QStringLiteral("&Sistema"));
    files.OpExportarCsv = sistema->addAction(QStringLiteral("Exportar CSV…"));
    files.OpExportarCsv->setObjectName(QStringLiteral("OpExportarCsv"));
    files.OpExportarVcd = sistema->addAction(QStringLiteral("Exportar VCD…"));
    files.OpExportarVcd->setObjectName(QStringLiteral("OpExportarVcd"));
    sistema->addSeparator();
    QAction* salir = sistema->addAction(QStringLiteral("&Salir"));
    salir->setObjectName(QStringLiteral("OpSalir"));
    connect(salir, &QAction::triggered, this,
            [this] { ui::guarded(this, [this] { OpSalirClick(); }); });
    QMenu* preferencias = menuBar()->addMenu(QStringLiteral("Preferencias"));
    QAction* puerto = preferencias->addAction(QStringLiteral("Puerto de la sonda…"));
    puerto->setObjectName(QStringLiteral("OpPuertoSonda"));
    connect(puerto, &QAction::triggered, this,
            [this] { ui::guarded(this, [this] { OpPuertoSondaClick(); }); });
    QMenu* ayuda = menuBar()->addMenu(QStringLiteral("&Ayuda"));
    ayuda->addAction(QStringLiteral("&Temas de Ayuda"));
    ayuda->addAction(QStringLiteral("Créditos del programa"));
}

// --- wiring ---

void TFrmMain::wire() {
    for (capture::ChannelGroup* group : m_channelGroups) {
        connect(group, &capture::ChannelGroup::actionClicked, this,
                [this](int channel, capture::ChannelAction action, bool checked) {
                    ui::guarded(this, [&] { channelClick(channel, action, checked); });
                });
    }
    connect(m_probe, &ProbeController::statusText, m_statusBar, &StatusPanels::setText);
    connect(m_probe, &ProbeController::channelsChanged, this, [this] {
        for (int n = 0; n < capture::kChannelCount; ++n) {
            RefreshChannel(n);
        }
    });
    connect(m_probe, &ProbeController::captureDownloaded, this, &TFrmMain::captureArrived);
    connect(m_captureFiles, &CaptureFiles::captureLoaded, this, &TFrmMain::captureArrived);
    connect(&m_probe->link(), &probe::ProbeLink::waitStarted, m_captureFiles,
            [this] { m_captureFiles->setProbeWaiting(true); });
    connect(&m_probe->link(), &probe::ProbeLink::waitFinished, m_captureFiles,
            [this] { m_captureFiles->setProbeWaiting(false); });
    connect(m_diagram, &DiagramPanel::statusText, m_statusBar, &StatusPanels::setText);
    connect(m_diagram, &DiagramPanel::logged, this, &TFrmMain::LogEvent);
    const auto guardedSlot = [this](void (TFrmMain::*handler)()) {
        return [this, handler] { ui::guarded(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(m_diagram, &DiagramPanel::verValoresClicked, this,
            guardedSlot(&TFrmMain::BtnVerValoresClick));
    connect(m_diagram, &DiagramPanel::editDataClicked, this,
            guardedSlot(&TFrmMain::BtnEditDataClick));
    connect(m_diagram, &DiagramPanel::verMensajesClicked, this,
            guardedSlot(&TFrmMain::BtnVerMensajesClick));
    connect(m_diagram, &DiagramPanel::verMensajesUClicked, this,
            guardedSlot(&TFrmMain::BtnVerMensajesUClick));
}

// --- life cycle ---

void TFrmMain::FormCreate() {
    skin::activate();
    QLabel* lblMsg = m_diagram->messageLine();
    lblMsg->setText(QString());
    m_diagram->LoadBackgroundImages();
    m_diagram->SelEscalaChange();
    QPalette palette = lblMsg->palette();
    palette.setColor(QPalette::WindowText, EventLog::kWhite);
    lblMsg->setPalette(palette);
    for (capture::TChannelData& channel : m_channels) {
        channel.Active = channel.Raise = channel.Fall = channel.Trigger = channel.Invert = false;
        capture::PackChannelConfig(channel);
    }
    for (int n = 0; n < capture::kChannelCount; ++n) {
        RefreshChannel(n);
    }
    m_firstActivation->arm();
}

// A settings file that is there but cannot be read is told once; the store then leaves it as
// it is for the whole run, so the settings it holds are not replaced by defaults at close.
void TFrmMain::reportUnreadableSettings() {
    const QString reason = m_store.checkReadable();
    if (reason.isEmpty()) {
        return;
    }
    const QString text =
        QStringLiteral("No se puede leer el fichero de ajustes %1: %2. Se usan los "
                       "valores por defecto y el fichero no se modificará.")
            .arg(m_store.path(), reason);
    LogEvent(text, EventLog::kRed);
    ui::Dialogs::instance().error(this, text);
}

bool TFrmMain::firstActivationPending() const {
    return m_firstActivation->pending();
}

void TFrmMain::FormFirstActivate() {
    m_diagram->selectScale(m_store.IniReadInteger(
        QStringLiteral("Common Settings"), QStringLiteral("Scale"), display::kDefaultScaleIndex));
}

void TFrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ui::guarded(this, [this] { m_firstActivation->FormActivate(); });
    }
}

void TFrmMain::OpSalirClick() {
    close();
}

// Window-modal and not waited for: the window keeps painting, and the choice is taken when the
// dialog is accepted.
void TFrmMain::OpPuertoSondaClick() {
    auto* dialog = new ProbePortDialog(m_probe->device(), probe::systemSerialPorts, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const QString device = dialog->device();
        ui::guarded(this, [this, &device] { m_probe->chooseDevice(device); });
    });
    dialog->open();
}

void TFrmMain::setDeviceForRun(const QString& device) {
    m_probe->setDeviceForRun(device);
}

void TFrmMain::closeEvent(QCloseEvent* event) {
    m_probe->close();
    // The settings are saved even if one write fails: the error is shown and the program
    // still ends, since an operator closing the window expects it to go away.
    ui::guarded(this, [this] {
        m_firstActivation->saveGeometry();
        m_store.IniWriteInteger(QStringLiteral("Common Settings"), QStringLiteral("Scale"),
                                m_diagram->scaleIndex());
    });
    event->accept();
    m_frmMsg->hide();
    m_frmView->hide();
    emit closed();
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

// --- channels and the values report ---

void TFrmMain::channelClick(int channel, capture::ChannelAction action, bool checked) {
    if (action == capture::ChannelAction::OpsEspeciales) {
        return; // "Ops especiales" has no action, not even a refresh
    }
    capture::applyChannelAction(m_channels[static_cast<std::size_t>(channel)], action, checked);
    RefreshChannel(channel);
}

void TFrmMain::RefreshChannel(int channel) {
    capture::TChannelData& record = m_channels[static_cast<std::size_t>(channel)];
    m_channelGroups[static_cast<std::size_t>(channel)]->showLook(capture::refreshLook(record));
    capture::PackChannelConfig(record);
    m_diagram->DrawChannelIcons();
}

// A download or a capture file filled the tables: what works on a capture works from now on,
// and the values report shows it (refreshing each channel's controls on the way).
void TFrmMain::captureArrived() {
    m_diagram->enableCaptureButtons();
    m_captureFiles->captureAvailable();
    BtnVerValoresClick();
}

void TFrmMain::BtnVerValoresClick() {
    m_frmView->showValues(m_channels, [this](int channel) { RefreshChannel(channel); });
}

// --- the two dialogs ---

void TFrmMain::BtnEditDataClick() {
    // The diagram keeps showing the tables as they were until the next "Redibujar".
    if (reports::editCapturedData(this, m_store, m_channels)) {
        BtnVerValoresClick();
    }
}

void TFrmMain::BtnConfiguraClick() {
    probe::TFrmConfig dialog(m_store, this);
    dialog.exec();
}
