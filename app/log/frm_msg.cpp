/*
 * A message window with a list, a "Cerrar" button, a menu and a status bar, placed by resizeEvent
 * instead of a layout. Text arrives through append, which does not show the window. FormActivate
 * runs both from showAndActivate and from Qt's activation event, and carries out a pending scroll
 * to the last line. Hiding and closing are separate paths, and the closing one stores the
 * geometry.
 */
#include "app/log/frm_msg.h"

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

namespace {
// The menu and status heights are also what resizeEvent takes off the window's height, so the bars
// and the space left for the list agree.
constexpr int kMenuHeight = 20;
constexpr int kStatusHeight = 19;
constexpr int kRowHeight = 11;
} // namespace

TFrmMsg::TFrmMsg(ui::SettingsStore& store, QWidget* parent)
    : QWidget(parent, ui::kSecondaryWindowFlags), m_store(store) {
    setObjectName(QStringLiteral("FrmMsg"));
    setWindowTitle(QStringLiteral("Mensajes"));
    setFont(ui::verdanaFont());
    // No resize event arrives before the first show, so resizeEvent can rely on the controls
    // created below.
    resize(365, 358);

    auto* menu = new QMenuBar(this);
    QAction* opCerrar = menu->addAction(QStringLiteral("Cerrar"));
    opCerrar->setObjectName(QStringLiteral("OpCerrar"));
    // The menu entry and the button share one slot, so both leave the geometry unsaved.
    connect(opCerrar, &QAction::triggered, this, &TFrmMsg::OpCerrarClick);
    menu->setGeometry(0, 0, width(), kMenuHeight);

    m_monitor = new ui::LineList(kRowHeight, this);

    m_btnCerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    m_btnCerrar->setObjectName(QStringLiteral("BtnCerrar"));
    m_btnCerrar->resize(58, 20);
    connect(m_btnCerrar, &QPushButton::clicked, this, &TFrmMsg::OpCerrarClick);

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setFixedHeight(kStatusHeight);

    // FormCreate
    m_firstActivation =
        new ui::FirstActivation(this, m_store, QStringLiteral("MsgForm"), QSize(365, 358));
    m_firstActivation->arm();
    m_scrollToLast = false;
}

void TFrmMsg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The list keeps its margins on all four sides; "Cerrar" stays centred below it.
    const int w = width();
    const int h = height();
    if (auto* menu = findChild<QMenuBar*>()) {
        menu->setGeometry(0, 0, w, kMenuHeight);
    }
    const int top = kMenuHeight + 6;
    const int listHeight = std::max(20, h - top - kStatusHeight - 40);
    // The list begins 7 pixels from the left and leaves 19 on the right: a window 365 wide gives a
    // list 339 wide, ending at 346. Below a width of 46 the minimum of 20 takes over.
    m_monitor->setGeometry(7, top, std::max(20, w - 26), listHeight);
    m_btnCerrar->move((w - m_btnCerrar->width()) / 2, top + listHeight + 10);
    if (auto* status = findChild<QStatusBar*>()) {
        status->setGeometry(0, h - kStatusHeight, w, kStatusHeight);
    }
}

void TFrmMsg::append(const QString& line) {
    m_monitor->appendLine(line);
}

void TFrmMsg::showAndActivate() {
    show();
    raise();
    activateWindow();
    m_btnCerrar->setFocus();
    // Needed when the window is already active, since raising it then brings no ActivationChange.
    // Running twice does no harm to the scroll, whose flag the first run clears.
    FormActivate();
}

void TFrmMsg::FormActivate() {
    m_firstActivation->FormActivate();
    // The flag is dropped even when the list is empty, so a request made then does not carry over
    // to a later activation.
    if (m_scrollToLast) {
        m_scrollToLast = false;
        const int last = m_monitor->count() - 1;
        if (last >= 0) {
            m_monitor->setCurrentRow(last);
            m_monitor->scrollToItem(m_monitor->item(last));
        }
    }
}

void TFrmMsg::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange reports both gaining and losing activation; a loss must not use up the
    // scroll request.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
    }
}

void TFrmMsg::OpCerrarClick() {
    hide();
}

void TFrmMsg::closeEvent(QCloseEvent* event) {
    // The exception is handled inside the event handler because Qt does not support throwing
    // through its event loop. After a failed save the event is ignored, which leaves the window
    // open behind the error box.
    try {
        m_firstActivation->saveGeometry();
        event->accept();
    } catch (const settings::WriteError& e) {
        ui::Dialogs::instance().error(this, QString::fromStdString(e.what()));
        event->ignore();
    }
}
