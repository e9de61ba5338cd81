/*
 * Shows a text report in a secondary window that is reused from one report to the next. showValues
 * builds the lines, showReport puts them in the list and brings the window forward, and setReport
 * changes the text alone. The menu entry and the button hide the window, while closing it from its
 * frame first tries to save its geometry.
 */
#include "reports/frm_view.h"

#include "reports/values_report.h"
#include "ui/dialogs.h"
#include "ui/first_activation.h"
#include "ui/line_list.h"
#include "ui/placed_controls.h"
#include "ui/settings_store.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace reports {

namespace {
constexpr int kLineHeight = 11;
} // namespace

TFrmView::TFrmView(ui::SettingsStore& store, QWidget* parent)
    : QWidget(parent, ui::kSecondaryWindowFlags), m_store(store) {
    FormCreate();
}

void TFrmView::FormCreate() {
    setWindowTitle(QStringLiteral("Valores"));

    m_mainMenu = new QMenuBar(this);
    m_mainMenu->setObjectName(QStringLiteral("MainMenu"));
    QAction* opCerrar = m_mainMenu->addAction(QStringLiteral("Cerrar"));
    opCerrar->setObjectName(QStringLiteral("OpCerrar"));
    connect(opCerrar, &QAction::triggered, this, &TFrmView::OpCerrarClick);

    // The columns only line up in a fixed-pitch font.
    m_monitor = new ui::LineList(kLineHeight, this);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedHeight(56);
    m_panel1 = panel;
    m_btnCerrar = new QPushButton(QStringLiteral("Cerrar"), panel);
    m_btnCerrar->setObjectName(QStringLiteral("BtnCerrar"));
    connect(m_btnCerrar, &QPushButton::clicked, this, &TFrmView::OpCerrarClick);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(5, 5, 5, 5);
    panelLayout->addStretch();
    panelLayout->addWidget(m_btnCerrar);

    m_statusBar1 = new QStatusBar(this);
    m_statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar1->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_mainMenu);
    layout->addWidget(m_monitor, 1);
    layout->addWidget(m_panel1);
    layout->addWidget(m_statusBar1);

    // A starting size, set before the first-activation helper takes charge of the stored geometry
    // under "ViewForm".
    resize(365, 476);

    m_firstActivation =
        new ui::FirstActivation(this, m_store, QStringLiteral("ViewForm"), QSize(365, 358));
    m_firstActivation->arm();
}

// Replaces the old lines instead of adding to them, and leaves the window's visibility as it is.
void TFrmView::setReport(const std::vector<std::string>& lines) {
    m_monitor->clear();
    for (const std::string& line : lines) {
        m_monitor->appendLine(QString::fromStdString(line));
    }
}

void TFrmView::showReport(const std::vector<std::string>& lines) {
    setReport(lines);
    // show() does nothing for a window that is already visible, so raise() and activateWindow()
    // are needed to bring it out from behind others.
    show();
    raise();
    activateWindow();
}

void TFrmView::showValues(const capture::TChannels& channels,
                          const std::function<void(int channel)>& beforeBlock) {
    // The report is built in full before the window is touched, so an exception from valuesReport
    // or beforeBlock leaves the previous text in place.
    showReport(valuesReport(channels, beforeBlock));
}

void TFrmView::OpCerrarClick() {
    // hide() sends no close event, so this path does not pass through FormCloseQuery.
    hide();
}

bool TFrmView::FormCloseQuery() {
    try {
        m_firstActivation->saveGeometry();
    } catch (const settings::WriteError& error) {
        ui::Dialogs::instance().error(this, QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

void TFrmView::closeEvent(QCloseEvent* event) {
    // An accepted close only hides this window; it is never destroyed before the program ends.
    event->setAccepted(FormCloseQuery());
}

} // namespace reports
