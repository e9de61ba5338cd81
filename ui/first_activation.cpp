#include "ui/first_activation.h"

#include "settings/window_place.h"
#include "ui/settings_store.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {
// Left and Top are the frame's corner, as x() and y() read it back. A window is restored as it
// is first shown, before the window manager has framed it, when QWidget::move() alone takes the
// point for the inner corner: the frame would land a title bar higher than stored, and each run
// would store it higher still. The move keeps the widget's own record of its place in step, so
// showing does not undo the second step, which tells the window system the point is the
// frame's.
void moveFrameTo(QWidget* window, QPoint corner) {
    window->move(corner);
    if (QWindow* handle = window->windowHandle(); handle != nullptr && window->isWindow()) {
        handle->setFramePosition(corner);
    }
}
} // namespace

FirstActivation::FirstActivation(QWidget* window, SettingsStore& store, QString section,
                                 QSize defaultSize, std::function<void()> restoreMore)
    : QObject(window), m_window(window), m_store(store), m_section(std::move(section)),
      m_defaultSize(defaultSize), m_restoreMore(std::move(restoreMore)) {
    window->installEventFilter(this);
}

void FirstActivation::windowActivated() {
    if (m_firstActivation) {
        restore();
    }
}

void FirstActivation::restore() {
    m_firstActivation = false;
    const auto read = [this](const char* key, int fallback) {
        return m_store.readInteger(m_section, QString::fromLatin1(key), fallback);
    };
    // An absent size gives the designed one, not 6 by 4 more.
    const settings::WindowPlace place = settings::placeFromStored(
        {read("Left", 0), read("Top", 0),
         read("Width", m_defaultSize.width() - settings::kStoredWidthLess),
         read("Height", m_defaultSize.height() - settings::kStoredHeightLess)});
    // Sized first: a resize takes the point as the inner corner again.
    m_window->resize(place.width, place.height); // the window's own minimum size still applies
    moveFrameTo(m_window, QPoint(place.left, place.top));
    m_placeToKeep = QPoint(place.left, place.top);
    if (m_restoreMore) {
        m_restoreMore();
    }
}

void FirstActivation::saveGeometry() {
    const settings::WindowPlace stored = settings::storedPlace(
        {m_window->x(), m_window->y(), m_window->width(), m_window->height()});
    m_store.writeInteger(m_section, QStringLiteral("Left"), stored.left);
    m_store.writeInteger(m_section, QStringLiteral("Top"), stored.top);
    m_store.writeInteger(m_section, QStringLiteral("Width"), stored.width);
    m_store.writeInteger(m_section, QStringLiteral("Height"), stored.height);
}

bool FirstActivation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)) {
        windowActivated();
    }
    // A window manager may centre a dialog over its parent when it maps it, whatever place was
    // asked for; the first activation comes after that, so the restored place is asked again.
    // Only for a dialog: for another window the frame may not be known yet at its first
    // activation, and the place asked again would land a title bar higher.
    if (watched == m_window && event->type() == QEvent::WindowActivate && m_placeToKeep) {
        if (m_window->windowType() == Qt::Dialog && m_window->pos() != *m_placeToKeep) {
            moveFrameTo(m_window, *m_placeToKeep);
        }
        m_placeToKeep.reset();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
