/*
 * Draws the double chevron of a menu bar's or tool bar's extension button and keeps each drawn
 * icon for the next request; any other standard icon comes from the base style.
 */
#include "ui/program_style.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

namespace ui {

namespace {

// A double chevron pointing right (or down), in the palette's text colour, as Qt's own is.
QIcon extensionArrow(bool down, const QColor& colour) {
    constexpr int kSide = 8;
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(colour);
    // Pointing right, offset 0 gives the points (0,1), (1,2), (2,3) and (0,6), (1,5), (2,4), and
    // offset 4 the same shape four columns on. Pointing down swaps x and y.
    for (const int offset : {0, 4}) {
        for (int i = 0; i < 3; ++i) {
            // Each chevron is a ">" of two strokes, three pixels long each.
            const QPoint top = down ? QPoint(1 + i, offset + i) : QPoint(offset + i, 1 + i);
            const QPoint bottom = down ? QPoint(6 - i, offset + i) : QPoint(offset + i, 6 - i);
            painter.drawPoint(top);
            painter.drawPoint(bottom);
        }
    }
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        const QPalette palette = option != nullptr ? option->palette : standardPalette();
        const bool down = icon == SP_ToolBarVerticalExtensionButton;
        const QColor colour = palette.color(QPalette::ButtonText);
        // The colour is part of the key, so after a palette change the arrow is drawn anew instead
        // of coming back in its former colour.
        const std::pair<bool, QRgb> key{down, colour.rgba()};
        auto found = m_arrows.find(key);
        if (found == m_arrows.end()) {
            found = m_arrows.emplace(key, extensionArrow(down, colour)).first;
        }
        return found->second;
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace ui
