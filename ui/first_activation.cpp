#include "ui/first_activation.h"

#include "ui/settings_store.h"

#include <QEvent>
#include <QWidget>

namespace ui {

FirstActivation::FirstActivation(QWidget* window, SettingsStore& store, QString section,
                                 QSize defaultSize, std::function<void()> restoreMore)
    : QObject(window), m_window(window), m_store(store), m_section(std::move(section)),
      m_defaultSize(defaultSize), m_restoreMore(std::move(restoreMore)) {
    window->installEventFilter(this);
}

void FirstActivation::FormActivate() {
    if (m_firstActivation) {
        FormFirstActivate();
    }
}

void FirstActivation::FormFirstActivate() {
    m_firstActivation = false;
    const int left = m_store.IniReadInteger(m_section, QStringLiteral("Left"), 0);
    const int top = m_store.IniReadInteger(m_section, QStringLiteral("Top"), 0);
    const int width =
        m_store.IniReadInteger(m_section, QStringLiteral("Width"), m_defaultSize.width());
    const int height =
        m_store.IniReadInteger(m_section, QStringLiteral("Height"), m_defaultSize.height());
    m_window->move(left, top);
    m_window->resize(width, height); // the window's own minimum size still applies
    m_placeToKeep = QPoint(left, top);
    if (m_restoreMore) {
        m_restoreMore();
    }
}

void FirstActivation::saveGeometry() {
    // The stored size is 6 and 4 pixels smaller than the window; files in use rely on it.
    m_store.IniWriteInteger(m_section, QStringLiteral("Left"), m_window->x());
    m_store.IniWriteInteger(m_section, QStringLiteral("Top"), m_window->y());
    m_store.IniWriteInteger(m_section, QStringLiteral("Width"), m_window->width() - 6);
    m_store.IniWriteInteger(m_section, QStringLiteral("Height"), m_window->height() - 4);
}

bool FirstActivation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)) {
        FormActivate();
    }
    // A window manager may centre a dialog over its parent when it maps it, whatever place was
    // asked for; the first activation comes after that, so the restored place is asked again.
    if (watched == m_window && event->type() == QEvent::WindowActivate && m_placeToKeep) {
        if (m_window->pos() != *m_placeToKeep) {
            m_window->move(*m_placeToKeep);
        }
        m_placeToKeep.reset();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
