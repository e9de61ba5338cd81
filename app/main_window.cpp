#include "app/main_window.h"

#include "app/bevel_row.h"
#include "app/capture_comparison.h"
#include "app/capture_files.h"
#include "app/capture_rules.h"
#include "app/decode_controller.h"
#include "app/diagram_panel.h"
#include "app/edits/capture_edits.h"
#include "app/help_menu.h"
#include "app/log/event_log.h"
#include "app/log/event_log_window.h"
#include "app/mark_editing.h"
#include "app/marks_window.h"
#include "app/place_navigator.h"
#include "app/probe_controller.h"
#include "app/skin.h"
#include "app/status_panels.h"
#include "capture/ui/channel_group.h"
#include "decode/ui/decoded_window.h"
#include "display/scale_table.h"
#include "probe/serial_ports.h"
#include "probe/windows/connection_settings_dialog.h"
#include "probe/windows/probe_port_dialog.h"
#include "reports/ui/trim_command.h"
#include "reports/ui/values_window.h"
#include "ui/action_button.h"
#include "ui/dialogs.h"
#include "ui/first_activation.h"
#include "ui/fonts.h"
#include "ui/guarded.h"
#include "ui/placed_controls.h"
#include "ui/report_window.h"
#include "ui/settings_store.h"
#include "ui/status_light.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app {

namespace {
const QColor kSerialLit(0, 255, 255);
const QColor kSerialNotLit(0, 64, 128);
} // namespace

// The probe's buttons and the serial monitor's lights (connected, CTS, RX, TX), made by the
// layout; the buttons show the probe controller's actions.
struct MainWindow::ProbeControls {
    QPushButton* connectButton = nullptr;
    QPushButton* downloadButton = nullptr;
    QPushButton* resetButton = nullptr;
    QPushButton* uploadOptionsButton = nullptr;
    QPushButton* downloadOptionsButton = nullptr;
    std::array<ui::StatusLight*, 4> lights{};
};

MainWindow::MainWindow(ui::SettingsStore& store, QWidget* parent)
    : QMainWindow(parent), m_store(store) {
    setObjectName(QStringLiteral("mainWindow"));
    ProbeControls probeControls;
    buildLayout(probeControls);
    m_firstActivation = new ui::FirstActivation(this, m_store, QStringLiteral("MainForm"),
                                                QSize(800, 629), [this] { firstActivated(); });
    m_firstActivation->letMinimumGiveWayToScreen();
    // The log window exists from the start, so logEvent works even if creation stops early.
    m_eventLogWindow = std::make_unique<EventLogWindow>(m_store);
    m_eventLogWindow->setMainWindow(this);
    m_eventLog = std::make_unique<EventLog>(*m_eventLogWindow, *m_diagram->messageLine(), *this);
    m_probe = new ProbeController(this, m_store, m_document, *m_eventLog);
    showProbe(probeControls);
    m_captureFiles = new CaptureFiles(this, m_store, m_document, *m_eventLog);
    ui::showAction(m_diagram->saveButton(), m_captureFiles->actions().save);
    ui::showAction(m_diagram->loadButton(), m_captureFiles->actions().load);
    // A new capture in place of one with unsaved marks asks first, as closing does.
    m_probe->setReplaceGuard([this] { return marksMayBeLeft(); });
    m_captureFiles->setReplaceGuard([this] { return marksMayBeLeft(); });
    showPortInUse();
    wire();

    // A failing step ends the creation there, as an error would; the window still opens.
    ui::guarded(this, [this] { setUp(); });
    m_valuesWindow = std::make_unique<reports::ValuesWindow>(m_store, m_document);
    m_valuesWindow->setMainWindow(this);
    // After the values window, so that a new capture's "Diferencias" comes up over "Valores".
    buildComparison();
    buildMarksWindow();
    buildRules();
    buildDecoding();
    // Once every feature that owns an entry exists.
    fillSystemMenu();
    reportUnreadableSettings();
}

MainWindow::~MainWindow() {
    // While the log and the lights still exist: closing writes the trace and may report.
    m_probe->close();
}

// --- layout ---

void MainWindow::buildLayout(ProbeControls& probe) {
    setWindowTitle(QString::fromLatin1(kTitle));
    setFont(ui::verdanaFont());
    setMinimumSize(800, 629);
    resize(886, 644);

    // The designed layout sits in a scroll area that shows its scroll bars only on a screen
    // too small for the designed minimum; the status bar stays below it, always in view.
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroller = new QScrollArea(central);
    scroller->setObjectName(QStringLiteral("contentScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    outer->addWidget(scroller, 1);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("designedContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader(content, probe));

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    column->addLayout(middle, 1);
    middle->addWidget(buildToolPanel(content, probe));
    m_diagram = new DiagramPanel(m_document, content);
    middle->addWidget(m_diagram, 1);
    m_edits = new CaptureEdits(this, m_document);
    m_markEditing = new MarkEditing(
        *m_diagram->diagramView(), m_document, *m_edits,
        [this] { return m_diagram->drawnHalfUsPerPixel(); },
        [this] { return m_diagram->measuredColumns(); });
    scroller->setWidget(content);

    m_statusBar = new StatusPanels(central);
    outer->addWidget(m_statusBar);

    buildMenus();
    // What the designed minimum leaves between the menu bar and the status bar.
    content->setMinimumSize(minimumWidth(), minimumHeight() - menuBar()->sizeHint().height() -
                                                m_statusBar->height());
}

QWidget* MainWindow::buildHeader(QWidget* parent, ProbeControls& probe) {
    auto* header = new QFrame(parent);
    header->setObjectName(QStringLiteral("headerPanel"));
    header->setFixedHeight(37);
    auto* probeCaption = new QLabel(QStringLiteral("Sonda"), header);
    probeCaption->setFont(ui::verdanaFont(11, true));
    probeCaption->move(14, 12);
    probe.connectButton =
        ui::placedButton(header, "connectButton", QStringLiteral("Conectar"), {68, 8, 82, 20});
    m_connectionSettingsButton = ui::placedButton(header, "connectionSettingsButton",
                                                  QStringLiteral("..."), {153, 8, 21, 20});
    ui::onClick(m_connectionSettingsButton, this, &MainWindow::editConnectionSettings);
    probe.downloadButton = ui::placedButton(header, "downloadButton", QStringLiteral("Descargar"),
                                            {195, 8, 105, 20}, false);
    // Blank places of the designed layout keep their look: a disabled button without caption.
    ui::placedButton(header, "placeholderRightOfDownload", QString(), {301, 8, 105, 20}, false);
    probe.resetButton = ui::placedButton(header, "resetButton", QStringLiteral("Reiniciar Sonda"),
                                         {406, 8, 105, 20}, false);

    // Decoration on the right edge: a sunken panel of narrow bevels.
    QFrame* bevelPanel = ui::sunkenPanel(header, "bevelPanel");
    bevelPanel->setFixedSize(289, 37);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addStretch(1);
    headerLayout->addWidget(bevelPanel);
    auto* bevels = new BevelRow(20, QSize(4, 25), 14, bevelPanel);
    bevels->setObjectName(QStringLiteral("bevels"));
    bevels->move(8, 6);
    return header;
}

QWidget* MainWindow::buildToolPanel(QWidget* parent, ProbeControls& probe) {
    auto* tools = new QFrame(parent);
    tools->setObjectName(QStringLiteral("toolPanel"));
    tools->setFixedWidth(140);

    QFrame* serial = ui::sunkenPanel(tools, "serialPanel");
    serial->setGeometry(7, 11, 125, 13);
    struct Light {
        const char* name;
        int x;
        const char* hint;
    };
    const std::array<Light, 4> lights{{
        {"connectedLight", 25, "Conectado a Puerto Serie COMx"},
        {"ctsLight", 47, "CTS"},
        {"rxLight", 68, "RX"},
        {"txLight", 89, "TX"},
    }};
    // A lamp's index is its only link to the controller, so the rows of the table must keep the
    // order in which the controller reads probe.lights. Swapping two rows would make the wrong
    // lamp light up, with no compile error.
    for (std::size_t i = 0; i < lights.size(); ++i) {
        auto* lamp = new ui::StatusLight(kSerialLit, kSerialNotLit, serial);
        lamp->setObjectName(QString::fromLatin1(lights[i].name));
        lamp->setToolTip(QString::fromLatin1(lights[i].hint));
        lamp->setGeometry(lights[i].x, 3, 8, 7);
        probe.lights[i] = lamp;
    }

    // One top per channel group, in pixels inside the tool panel. With a larger kChannelCount the
    // missing entries would be zero and those groups would land at the very top, over the serial
    // lamps; with a smaller one this would not compile.
    const std::array<int, capture::kChannelCount> tops{59, 201, 344};
    for (int n = 0; n < capture::kChannelCount; ++n) {
        auto* group = new capture::ChannelGroup(n, m_document, tools);
        group->move(7, tops[static_cast<std::size_t>(n)]);
        // The tool panel owns the group; the array only keeps the pointer so that setUp can
        // refresh it.
        m_channelGroups[static_cast<std::size_t>(n)] = group;
    }

    probe.uploadOptionsButton = ui::placedButton(
        tools, "uploadOptionsButton", QStringLiteral("Enviar Conf."), {12, 488, 115, 20}, false);
    probe.downloadOptionsButton =
        ui::placedButton(tools, "downloadOptionsButton", QStringLiteral("Descargar Conf."),
                         {12, 511, 115, 20}, false);
    return tools;
}

// The menu bar's menus, made with the layout, whose height the menu bar takes; "&Sistema" gets
// its entries from the features once they exist (fillSystemMenu).
void MainWindow::buildMenus() {
    m_systemMenu = menuBar()->addMenu(QStringLiteral("&Sistema"));
    QMenu* preferencesMenu = menuBar()->addMenu(QStringLiteral("&Preferencias"));
    QAction* probePortAction = preferencesMenu->addAction(QStringLiteral("Puerto de la sonda…"));
    probePortAction->setObjectName(QStringLiteral("probePortAction"));
    ui::onTrigger(probePortAction, this, this, &MainWindow::chooseProbePort);
    new HelpMenu(*menuBar()->addMenu(QStringLiteral("&Ayuda")), m_store, *this);
}

// "&Sistema" shows the features' actions, a section each, every feature listing its own, so a
// new command is an action of its feature and a place in that feature's list; only "&Salir" is
// the window's own.
void MainWindow::fillSystemMenu() {
    const QList<QAction*> sections[] = {
        m_captureFiles->exportActions(),
        m_edits->menuActions() + m_marksWindow->menuActions(),
        QList<QAction*>{m_captureFiles->actions().loadReference} + m_comparison->menuActions(),
        m_rules->menuActions(),
        m_decoding->menuActions(),
    };
    for (const QList<QAction*>& section : sections) {
        m_systemMenu->addActions(section);
        m_systemMenu->addSeparator();
    }
    QAction* quitAction = m_systemMenu->addAction(QStringLiteral("&Salir"));
    quitAction->setObjectName(QStringLiteral("quitAction"));
    ui::onTrigger(quitAction, this, this, &MainWindow::quit);
}

// --- wiring ---

// The probe controller's commands on their designed buttons, and the link's lights.
void MainWindow::showProbe(const ProbeControls& controls) {
    const ProbeController::Actions& actions = m_probe->actions();
    ui::showAction(controls.connectButton, actions.connect);
    ui::showAction(controls.downloadButton, actions.download);
    ui::showAction(controls.resetButton, actions.reset);
    ui::showAction(controls.uploadOptionsButton, actions.uploadOptions);
    ui::showAction(controls.downloadOptionsButton, actions.downloadOptions);
    const std::array<void (probe::LinkMonitor::*)(bool), 4> lightSignals{
        &probe::LinkMonitor::connectedChanged, &probe::LinkMonitor::ctsChanged,
        &probe::LinkMonitor::rxChanged, &probe::LinkMonitor::txChanged};
    for (std::size_t i = 0; i < lightSignals.size(); ++i) {
        connect(&m_probe->monitor(), lightSignals[i], controls.lights[i], &ui::StatusLight::setLit);
    }
}

// The capture document's changes reach its observers directly; what is wired here is the rest.
void MainWindow::wire() {
    connect(m_probe, &ProbeController::statusText, m_statusBar, &StatusPanels::setText);
    connect(m_probe, &ProbeController::commandRunningChanged, m_captureFiles,
            &CaptureFiles::setProbeWaiting);
    connect(m_diagram, &DiagramPanel::statusText, m_statusBar, &StatusPanels::setText);
    connect(m_diagram, &DiagramPanel::logged, this, &MainWindow::logEvent);
    ui::connectGuarded(m_diagram, &DiagramPanel::valuesRequested, this, &MainWindow::showValues);
    ui::connectGuarded(m_diagram, &DiagramPanel::trimRequested, this, &MainWindow::trim);
    ui::connectGuarded(m_diagram, &DiagramPanel::eventLogRequested, this,
                       &MainWindow::showEventLog);
    ui::connectGuarded(m_diagram, &DiagramPanel::eventLogAtEndRequested, this,
                       &MainWindow::showEventLogAtEnd);
}

// --- life cycle ---

void MainWindow::setUp() {
    skin::activate();
    QLabel* messageLine = m_diagram->messageLine();
    messageLine->setText(QString());
    m_diagram->loadBackgroundImages();
    m_diagram->scaleChosen();
    // A widget's palette can be changed only through a copy that is set back with setPalette.
    QPalette palette = messageLine->palette();
    palette.setColor(QPalette::WindowText, EventLog::kWhite);
    messageLine->setPalette(palette);
    // The icons were stamped with the background; the channel groups leave their designed
    // captions for the document's options.
    for (capture::ChannelGroup* group : m_channelGroups) {
        group->refresh();
    }
    m_firstActivation->arm();
}

// A settings file that is there but cannot be read is told once; the store then leaves it as
// it is for the whole run, so the settings it holds are not replaced by defaults at close.
void MainWindow::reportUnreadableSettings() {
    // An empty reason means there is nothing to report.
    const QString reason = m_store.checkReadable();
    if (reason.isEmpty()) {
        return;
    }
    const QString text =
        QStringLiteral("No se puede leer el fichero de ajustes %1: %2. Se usan los "
                       "valores por defecto y el fichero no se modificará.")
            .arg(m_store.path(), reason);
    logEvent(text, EventLog::kRed);
    ui::Dialogs::instance().error(this, text);
}

bool MainWindow::firstActivationPending() const {
    return m_firstActivation->pending();
}

// Reads the entry that closeEvent writes, so section and key must match there. Without a stored
// value the scale falls back to display::kDefaultScaleIndex.
void MainWindow::firstActivated() {
    m_diagram->selectScale(m_store.readInteger(
        QStringLiteral("Common Settings"), QStringLiteral("Scale"), display::kDefaultScaleIndex));
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Qt sends this event when the window loses activation as well as when it gains it, hence the
    // second test. Later activations get through too; telling the first from the rest is left to
    // FirstActivation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ui::guarded(this, [this] { m_firstActivation->windowActivated(); });
    }
}

// Goes through close(), so the menu entry ends in closeEvent just like the window's own close
// button.
void MainWindow::quit() {
    close();
}

// Window-modal and not waited for: the window keeps painting, and the choice is taken when the
// dialog is accepted.
void MainWindow::chooseProbePort() {
    auto* dialog = new probe::ProbePortDialog(m_probe->device(), probe::systemSerialPorts, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ui::connectGuarded(
        dialog, &QDialog::accepted, this,
        [this, dialog] {
            m_probe->chooseDevice(dialog->device());
            showPortInUse();
        },
        this);
    dialog->open();
}

void MainWindow::setDeviceForRun(const QString& device) {
    m_probe->setDeviceForRun(device);
    showPortInUse();
}

// "..." opens stored preferences that "Conectar" does not read: its tooltip says what it opens.
void MainWindow::showPortInUse() {
    m_connectionSettingsButton->setToolTip(
        probe::ConnectionSettingsDialog::portInUseNote(m_probe->device()));
}

bool MainWindow::marksMayBeLeft() {
    if (!m_document.marksUnsaved()) {
        return true;
    }
    switch (ui::Dialogs::instance().askToSave(
        this, QStringLiteral("¿Guardar las marcas de la captura?"))) {
    case ui::Dialogs::SaveAnswer::Discard:
        return true;
    case ui::Dialogs::SaveAnswer::Cancel:
        return false;
    case ui::Dialogs::SaveAnswer::Save:
        break;
    }
    // A save cancelled in its dialog, or one that failed (its error shown), keeps the window.
    ui::guarded(this, [this] { m_captureFiles->save(); });
    return !m_document.marksUnsaved();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!marksMayBeLeft()) {
        event->ignore();
        return;
    }
    m_probe->close();
    // The settings are saved even if one write fails: the error is shown and the program
    // still ends, since an operator closing the window expects it to go away.
    ui::guarded(this, [this] {
        m_firstActivation->saveGeometry();
        m_store.writeInteger(QStringLiteral("Common Settings"), QStringLiteral("Scale"),
                             m_diagram->scaleIndex());
    });
    event->accept();
    m_eventLogWindow->hide();
    m_valuesWindow->hide();
    m_differencesWindow->hide();
    m_decoding->decodedWindow()->hide();
    m_marksReportWindow->hide();
    m_rulesWindow->hide();
    emit closed();
}

// --- event log ---

void MainWindow::logEvent(const QString& message, const QColor& colour) {
    m_eventLog->logEvent(message, colour);
}

void MainWindow::reportNoHardware() {
    m_eventLog->reportNoHardware();
}

// Shares one window with showEventLogAtEnd. Both set the flag at every opening, so the choice of
// the previous one does not carry over.
void MainWindow::showEventLog() {
    m_eventLogWindow->setScrollToLast(false);
    m_eventLogWindow->showAndActivate();
}

void MainWindow::showEventLogAtEnd() {
    m_eventLogWindow->setScrollToLast(true);
    m_eventLogWindow->showAndActivate();
}

// --- the values report ---

void MainWindow::showValues() {
    m_valuesWindow->showValues();
}

// --- the two dialogs ---

// The values window follows the trimmed tables; the diagram keeps showing the tables as they
// were until the next "Redibujar".
void MainWindow::trim() {
    const capture::EdgeTables before = capture::edgeTablesOf(m_document.channels());
    const capture::CaptureSource beforeSource = m_document.source();
    const capture::CaptureMarks beforeMarks = m_document.marks();
    if (reports::trimFromDialog(this, m_store, m_document)) {
        m_edits->trimMade(before, beforeSource, beforeMarks);
    }
}

void MainWindow::editConnectionSettings() {
    probe::ConnectionSettingsDialog dialog(m_store, this);
    dialog.showPortInUse(m_probe->device());
    dialog.exec();
}

} // namespace app
