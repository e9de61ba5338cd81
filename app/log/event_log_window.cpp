/*
 * Collects the run's messages in a list and lays its controls out by hand on each resize. Showing
 * the window and gaining activation both end in windowActivated, which lets FirstActivation act
 * and then carries out a pending request to scroll to the last line. The two ways of closing
 * differ: "Cerrar" just hides, while a close event saves the geometry first and is refused if that
 * write fails.
 */
#include "app/log/event_log_window.h"

#include "settings/ini_file.h"
#include "ui/dialogs.h"
#include "ui/first_activation.h"
#include "ui/fonts.h"
#include "ui/line_list.h"
#include "ui/placed_controls.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

namespace app {

namespace {
constexpr int kMenuHeight = 20;
constexpr int kStatusHeight = 19;
constexpr int kRowHeight = 11;
// The list's margins: 7 pixels on its left, 19 on its right.
constexpr int kListSideMargins = 26;
} // namespace

EventLogWindow::EventLogWindow(ui::SettingsStore& store, QWidget* parent)
    : QWidget(parent, ui::kSecondaryWindowFlags), m_store(store) {
    setObjectName(QStringLiteral("eventLogWindow"));
    setWindowTitle(QStringLiteral("Mensajes"));
    setFont(ui::verdanaFont());
    // The window is still hidden, so Qt holds the resize event back until it is shown; by then the
    // list and the button that resizeEvent uses exist.
    resize(365, 358);

    auto* menu = new QMenuBar(this);
    QAction* closeAction = menu->addAction(QStringLiteral("Cerrar"));
    closeAction->setObjectName(QStringLiteral("closeAction"));
    connect(closeAction, &QAction::triggered, this, &EventLogWindow::hideWithoutStoring);
    menu->setGeometry(0, 0, width(), kMenuHeight);

    m_lineList = new ui::LineList(kRowHeight, this);

    m_closeButton = new QPushButton(QStringLiteral("Cerrar"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->resize(58, 20);
    connect(m_closeButton, &QPushButton::clicked, this, &EventLogWindow::hideWithoutStoring);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->setObjectName(QStringLiteral("statusBar"));
    status->setFixedHeight(kStatusHeight);

    // Created: the first activation restores the stored place and size.
    m_firstActivation =
        new ui::FirstActivation(this, m_store, QStringLiteral("MsgForm"), QSize(365, 358));
    // Its first opening shows the longest line so far whole; the list scrolls to longer ones.
    m_firstActivation->setContentWidth(
        [this] { return m_lineList->widthForLines() + kListSideMargins; });
    m_firstActivation->arm();
    m_scrollToLast = false;
}

void EventLogWindow::setMainWindow(QWidget* mainWindow) {
    m_firstActivation->setMainWindow(mainWindow);
}

void EventLogWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The list keeps its margins on all four sides; "Cerrar" stays centred below it.
    const int w = width();
    const int h = height();
    if (auto* menu = findChild<QMenuBar*>()) {
        menu->setGeometry(0, 0, w, kMenuHeight);
    }
    const int top = kMenuHeight + 6;
    // The 40 pixels kept below the list are a gap of 10, the button's 20 and another gap of 10. At
    // a height of 358 the list gets 358 - 26 - 19 - 40 = 273 and ends at 299, the button starts at
    // 309 and the status bar at 339.
    const int listHeight = std::max(20, h - top - kStatusHeight - 40);
    m_lineList->setGeometry(7, top, std::max(20, w - kListSideMargins), listHeight);
    m_closeButton->move((w - m_closeButton->width()) / 2, top + listHeight + 10);
    if (auto* status = findChild<QStatusBar*>()) {
        status->setGeometry(0, h - kStatusHeight, w, kStatusHeight);
    }
}

void EventLogWindow::append(const QString& line) {
    m_lineList->appendLine(line);
}

void EventLogWindow::showAndActivate() {
    show();
    raise();
    activateWindow();
    m_closeButton->setFocus();
    // Called directly because a window that is already active gets no activation change. If that
    // event comes as well, the scroll request is already spent and the list is not moved twice.
    windowActivated();
}

void EventLogWindow::windowActivated() {
    m_firstActivation->windowActivated();
    if (m_scrollToLast) {
        // Cleared first, so one request scrolls at most once and is used up even by an empty list,
        // where last is -1.
        m_scrollToLast = false;
        const int last = m_lineList->count() - 1;
        if (last >= 0) {
            m_lineList->setCurrentRow(last);
            m_lineList->scrollToItem(m_lineList->item(last));
        }
    }
}

void EventLogWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The same event also reports the loss of activation, which must not count.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        windowActivated();
    }
}

// hide() sends no close event, so the saving in closeEvent is not reached.
void EventLogWindow::hideWithoutStoring() {
    hide();
}

void EventLogWindow::closeEvent(QCloseEvent* event) {
    try {
        m_firstActivation->saveGeometry();
        event->accept();
    } catch (const settings::WriteError& e) {
        ui::Dialogs::instance().error(this, QString::fromStdString(e.what()));
        // The window stays open after a failed write; "Cerrar" can still hide it, as it writes
        // nothing.
        event->ignore();
    }
}

} // namespace app
