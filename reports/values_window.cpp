/*
 * Keeps one window that lists the values report and fills it again whenever the document announces
 * replaced edge tables. showValues() builds the lines, and showReport() puts them in the list and
 * brings the window forward. There are two ways out: the menu entry and the button just hide the
 * window, while a close event stores the geometry first and is refused when that fails.
 */
#include "reports/values_window.h"

#include "capture/capture_document.h"
#include "reports/values_report.h"
#include "ui/dialogs.h"
#include "ui/first_activation.h"
#include "ui/guarded.h"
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

ValuesWindow::ValuesWindow(ui::SettingsStore& store, const capture::CaptureDocument& document,
                           QWidget* parent)
    : QWidget(parent, ui::kSecondaryWindowFlags), m_store(store), m_document(document) {
    build();
    // With this as the context object, Qt drops the connection when the window is destroyed, so
    // the lambda cannot run on a dead window. The document is held by reference and has to outlive
    // its use here.
    connect(&m_document, &capture::CaptureDocument::edgeTablesReplaced, this,
            [this] { ui::guarded(this, [this] { showValues(); }); });
}

void ValuesWindow::build() {
    setWindowTitle(QStringLiteral("Valores"));

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    QAction* closeAction = m_menuBar->addAction(QStringLiteral("Cerrar"));
    closeAction->setObjectName(QStringLiteral("closeAction"));
    connect(closeAction, &QAction::triggered, this, &ValuesWindow::hideWithoutStoring);

    // The columns only line up in a fixed-pitch font.
    m_lineList = new ui::LineList(kLineHeight, this);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("buttonPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedHeight(56);
    m_buttonPanel = panel;
    m_closeButton = new QPushButton(QStringLiteral("Cerrar"), panel);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(m_closeButton, &QPushButton::clicked, this, &ValuesWindow::hideWithoutStoring);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(5, 5, 5, 5);
    panelLayout->addStretch();
    panelLayout->addWidget(m_closeButton);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(false);

    // A plain QWidget has no places of its own for a menu bar or a status bar, so the layout
    // supplies them. Only the list has a stretch factor, so it takes the spare height.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_lineList, 1);
    layout->addWidget(m_buttonPanel);
    layout->addWidget(m_statusBar);

    resize(365, 476);

    m_firstActivation =
        new ui::FirstActivation(this, m_store, QStringLiteral("ViewForm"), QSize(365, 358));
    // Its first opening, after a download, shows the report's lines whole.
    m_firstActivation->setContentWidth([this] { return m_lineList->widthForLines(); });
    // Armed after the content width callback is set, so the first activation can already use it.
    m_firstActivation->arm();
}

void ValuesWindow::setMainWindow(QWidget* mainWindow) {
    m_firstActivation->setMainWindow(mainWindow);
}

void ValuesWindow::setReport(const std::vector<std::string>& lines) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        texts << QString::fromStdString(line);
    }
    m_lineList->setLines(texts);
}

// The lines go in before show(), so that the first opening can measure them for its width. show()
// does nothing for a window already visible behind others, hence raise() and activateWindow().
void ValuesWindow::showReport(const std::vector<std::string>& lines) {
    setReport(lines);
    show();
    raise();
    activateWindow();
}

void ValuesWindow::showValues() {
    showReport(valuesReport(m_document.channels()));
}

// hide() sends no close event, so closeEvent() and its storing of the geometry do not run.
void ValuesWindow::hideWithoutStoring() {
    hide();
}

// Only a WriteError becomes an error box and false; other exceptions pass on to the caller.
bool ValuesWindow::storeGeometry() {
    try {
        m_firstActivation->saveGeometry();
    } catch (const settings::WriteError& error) {
        ui::Dialogs::instance().error(this, QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

// When storing fails the event is ignored, and the window stays open after the error box.
void ValuesWindow::closeEvent(QCloseEvent* event) {
    // An accepted close only hides this window; it is never destroyed before the program ends.
    event->setAccepted(storeGeometry());
}

} // namespace reports
