#include "ui/desktop_screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace ui {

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

settings::WindowPlace toPlace(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect toRect(const settings::WindowPlace& place) {
    return {place.left, place.top, place.width, place.height};
}

} // namespace ui
