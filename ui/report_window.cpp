#include "ui/report_window.h"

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
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {
constexpr int kLineHeight = 11;
} // namespace

ReportWindow::ReportWindow(SettingsStore& store, const QString& title, const QString& section,
                           QSize size, QSize storedSize, QWidget* parent, Controls controls)
    : QWidget(parent, kSecondaryWindowFlags), m_store(store), m_section(section),
      m_storedSize(storedSize) {
    setWindowTitle(title);
    resize(size);
    m_firstActivation = new FirstActivation(this, m_store, m_section, m_storedSize);
    // Its first opening, after a report is set, shows the report's lines whole.
    m_firstActivation->setContentWidth([this] { return lineList().widthForLines(); });
    m_firstActivation->arm();
    if (controls == Controls::Now) {
        build();
    }
}

// Made when first needed: no report window is open at the start, and making the controls of
// those the main window owns held its first paint back by most of a millisecond.
void ReportWindow::build() {
    if (m_lineList == nullptr) {
        buildControls();
    }
}

void ReportWindow::setVisible(bool visible) {
    if (visible) {
        build();
    }
    QWidget::setVisible(visible);
}

LineList& ReportWindow::lineList() {
    build();
    return *m_lineList;
}

void ReportWindow::buildControls() {
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    QAction* closeAction = m_menuBar->addAction(QStringLiteral("Cerrar"));
    closeAction->setObjectName(QStringLiteral("closeAction"));
    connect(closeAction, &QAction::triggered, this, &ReportWindow::hideWithoutStoring);

    // The columns only line up in a fixed-pitch font.
    m_lineList = new LineList(kLineHeight, this);
    // A line is chosen when it becomes the current one (a click, the arrow keys) and again when
    // it is activated (a double-click, Enter), so Enter on the current line shows it once more.
    connect(m_lineList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            emit lineChosen(row);
        }
    });
    connect(m_lineList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit lineChosen(m_lineList->row(item)); });

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("buttonPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedHeight(56);
    m_buttonPanel = panel;
    m_closeButton = new QPushButton(QStringLiteral("Cerrar"), panel);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(m_closeButton, &QPushButton::clicked, this, &ReportWindow::hideWithoutStoring);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(5, 5, 5, 5);
    panelLayout->addStretch();
    panelLayout->addWidget(m_closeButton);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_lineList, 1);
    layout->addWidget(m_buttonPanel);
    layout->addWidget(m_statusBar);

    if (m_severalLines) {
        letSeveralLinesBeSelected();
    }
}

void ReportWindow::allowSeveralLines() {
    m_severalLines = true;
    if (m_lineList != nullptr) {
        letSeveralLinesBeSelected();
    }
}

void ReportWindow::letSeveralLinesBeSelected() {
    m_lineList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(m_lineList, &QListWidget::itemSelectionChanged, this, [this] {
        QList<int> rows;
        for (const QListWidgetItem* item : m_lineList->selectedItems()) {
            rows << m_lineList->row(item);
        }
        std::sort(rows.begin(), rows.end());
        emit linesSelected(rows);
    });
}

void ReportWindow::setStatusText(const QString& text) {
    build();
    m_statusBar->showMessage(text);
}

QString ReportWindow::statusText() const {
    return m_statusBar != nullptr ? m_statusBar->currentMessage() : QString();
}

void ReportWindow::setMainWindow(QWidget* mainWindow) {
    m_firstActivation->setMainWindow(mainWindow);
}

void ReportWindow::setReport(const std::vector<std::string>& lines) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        texts << QString::fromStdString(line);
    }
    LineList& list = lineList();
    const QSignalBlocker quiet(list);
    list.setLines(texts);
}

// show() changes nothing for a window already visible, perhaps behind another, so the two calls
// after it bring it forward.
void ReportWindow::showAndRaise() {
    show();
    raise();
    activateWindow();
}

void ReportWindow::showReport(const std::vector<std::string>& lines) {
    setReport(lines);
    showAndRaise();
}

// hide() sends no close event, so closeEvent, and with it storeGeometry, does not run on this
// path.
void ReportWindow::hideWithoutStoring() {
    hide();
}

// A write error stops here and becomes false, so no settings::WriteError reaches Qt's event
// handling through closeEvent.
bool ReportWindow::storeGeometry() {
    try {
        m_firstActivation->saveGeometry();
    } catch (const settings::WriteError& error) {
        Dialogs::instance().error(this, QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

// When storing fails the event is ignored, and the window stays open after the error box.
void ReportWindow::closeEvent(QCloseEvent* event) {
    // An accepted close only hides this window; it is never destroyed before the program ends.
    event->setAccepted(storeGeometry());
}

void ReportWindow::selectLine(int row) {
    // The program's own choice, not the user's: no lineChosen.
    LineList& list = lineList();
    const QSignalBlocker quiet(list);
    list.setCurrentRow(row);
    if (QListWidgetItem* item = list.item(row)) {
        list.scrollToItem(item);
    }
}

} // namespace ui
