#include "ui/first_activation.h"

#include "settings/window_fit.h"
#include "settings/window_place.h"
#include "ui/desktop_screens.h"
#include "ui/settings_store.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace ui {

namespace {
// What a read gives for a key the file does not hold (or holds as no number).
constexpr int kAbsent = std::numeric_limits<int>::min();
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
    const auto read = [this](const char* key) {
        return m_store.readInteger(m_section, QString::fromLatin1(key), kAbsent);
    };
    const int left = read("Left");
    const int top = read("Top");
    int width = read("Width");
    int height = read("Height");
    // An absent size gives the designed one (or the content's width), not 6 by 4 more.
    if (width == kAbsent) {
        width = std::max(m_defaultSize.width(), m_contentWidth ? m_contentWidth() : 0) -
                settings::kStoredWidthLess;
    }
    if (height == kAbsent) {
        height = m_defaultSize.height() - settings::kStoredHeightLess;
    }
    const settings::WindowPlace stored = settings::placeFromStored({left, top, width, height});
    fitMinimumToScreenOf(
        QRect(QPoint(left == kAbsent ? 0 : left, top == kAbsent ? 0 : top),
              QSize(stored.width, stored.height).grownBy(frameMarginsOf(*m_window))));
    // The window's own minimum size still applies.
    const QSize size = QSize(stored.width, stored.height).expandedTo(m_window->minimumSize());
    const QSize frameSize = size.grownBy(frameMarginsOf(*m_window));

    QWidget* mainWindow = m_mainWindow;
    if (mainWindow == nullptr && m_window->windowType() == Qt::Dialog &&
        m_window->parentWidget() != nullptr) {
        mainWindow = m_window->parentWidget()->window();
    }
    QRect frame;
    if (left == kAbsent && top == kAbsent && mainWindow != nullptr && mainWindow->isVisible()) {
        frame = placeNear(*m_window, frameSize, *mainWindow);
    } else {
        // With no main window to go beside, the designed place is the screen's corner.
        frame =
            fitted(QRect(QPoint(left == kAbsent ? 0 : left, top == kAbsent ? 0 : top), frameSize));
    }
    placeFrame(*m_window, frame);
    if (!desktopPlacesWindows()) {
        m_placeToKeep = frame.topLeft();
    }
    if (m_restoreMore) {
        m_restoreMore();
    }
}

QRect FirstActivation::fitted(const QRect& frame) const {
    const QSize minimum = m_window->minimumSize().grownBy(frameMarginsOf(*m_window));
    return toRect(settings::fitOnScreens(toPlace(frame), toSize(minimum), desktopScreens()));
}

void FirstActivation::letMinimumGiveWayToScreen() {
    m_designedMinimum = m_window->minimumSize();
}

void FirstActivation::fitMinimumToScreenOf(const QRect& frame) {
    if (!m_designedMinimum) {
        return;
    }
    const QMargins margins = frameMarginsOf(*m_window);
    const settings::Size minimum = settings::minimumOnScreen(
        toPlace(frame), toSize(m_designedMinimum->grownBy(margins)), desktopScreens());
    m_window->setMinimumSize(QSize(minimum.width, minimum.height).shrunkBy(margins));
}

void FirstActivation::placeOnceFramed() {
    // A window manager may centre a dialog over its parent when it maps it, whatever place was
    // asked for; the first activation comes after that, so the restored place is asked again.
    QRect frame = m_window->frameGeometry();
    if (m_window->windowType() == Qt::Dialog) {
        frame.moveTopLeft(*m_placeToKeep);
    }
    // The frame is known by now: a window that only fitted without it is moved inside.
    fitMinimumToScreenOf(frame);
    if (const QRect target = fitted(frame); target != m_window->frameGeometry()) {
        placeFrame(*m_window, target);
    }
}

void FirstActivation::saveGeometry() {
    const settings::WindowPlace stored = settings::storedPlace(
        {m_window->x(), m_window->y(), m_window->width(), m_window->height()});
    // Where the desktop places the windows, the program does not know where they are.
    if (!desktopPlacesWindows()) {
        m_store.writeInteger(m_section, QStringLiteral("Left"), stored.left);
        m_store.writeInteger(m_section, QStringLiteral("Top"), stored.top);
    }
    m_store.writeInteger(m_section, QStringLiteral("Width"), stored.width);
    m_store.writeInteger(m_section, QStringLiteral("Height"), stored.height);
}

bool FirstActivation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)) {
        windowActivated();
    }
    if (watched == m_window && event->type() == QEvent::WindowActivate && m_placeToKeep) {
        placeOnceFramed();
        m_placeToKeep.reset();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
