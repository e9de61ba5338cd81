#include "ui/desktop_screens.h"

#include <QGuiApplication>
#include <QScreen>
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
void moveFrameTo(QWidget& window, QPoint corner) {
    window.move(corner);
    if (QWindow* handle = window.windowHandle(); handle != nullptr && window.isWindow()) {
        handle->setFramePosition(corner);
    }
}
} // namespace

settings::Screens desktopScreens() {
    settings::Screens screens;
    const QList<QScreen*> all = QGuiApplication::screens();
    for (qsizetype i = 0; i < all.size(); ++i) {
        screens.areas.push_back(toPlace(all[i]->availableGeometry()));
        if (all[i] == QGuiApplication::primaryScreen()) {
            screens.primary = static_cast<std::size_t>(i);
        }
    }
    return screens;
}

bool desktopPlacesWindows() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QMargins frameMarginsOf(const QWidget& window) {
    if (const QWindow* own = window.windowHandle(); own != nullptr && own->isVisible()) {
        if (const QMargins margins = own->frameMargins(); !margins.isNull()) {
            return margins;
        }
    }
    for (const QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other->isVisible() && !other->frameMargins().isNull()) {
            return other->frameMargins();
        }
    }
    return {};
}

QRect placeNear(const QWidget& window, QSize frameSize, const QWidget& mainWindow) {
    const settings::FirstPlace how = window.windowType() == Qt::Dialog
                                         ? settings::FirstPlace::Centred
                                         : settings::FirstPlace::Beside;
    const QSize minimum = window.minimumSize().grownBy(frameMarginsOf(window));
    return toRect(settings::placeNear(toSize(frameSize), toPlace(mainWindow.frameGeometry()),
                                      toSize(minimum), how, desktopScreens()));
}

void placeFrame(QWidget& window, const QRect& frame) {
    // Sized first: a resize takes the point as the inner corner again.
    window.resize(frame.size().shrunkBy(frameMarginsOf(window)));
    if (!desktopPlacesWindows()) {
        moveFrameTo(window, frame.topLeft());
    }
}

settings::WindowPlace toPlace(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

settings::Size toSize(QSize size) {
    return {size.width(), size.height()};
}

QRect toRect(const settings::WindowPlace& place) {
    return {place.left, place.top, place.width, place.height};
}

} // namespace ui
