/*
 * Paints the names of the scene's user marks as coloured text on black boxes at the top of the
 * picture. It sets a small font, clips to the part of the picture being shown, then walks the
 * marks, skips those whose box misses the source columns, and gives the painter its earlier state
 * back.
 */
#include "display/mark_names.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace display {

namespace {
// The name's box stands in rows 0..12, clear of channel 1's band (from row 15).
constexpr int kNamePixelSize = 10;
constexpr int kNameTop = 0;
constexpr int kNameHeight = 13;
constexpr int kNameGap = 2;
} // namespace

void paintMarkNames(QPainter& painter, const QPoint& target, const DiagramScene& scene,
                    const PixelRect& source) {
    if (scene.userMarks().empty() || source.y >= kNameTop + kNameHeight) {
        return;
    }
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(kNamePixelSize);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    painter.setClipRect(QRect(target.x(), target.y(), static_cast<int>(source.width),
                              static_cast<int>(source.height)));
    for (const PlacedMark& mark : scene.userMarks()) {
        const QString name = QString::fromStdString(mark.name);
        const std::int64_t left = mark.x + kNameGap;
        const std::int64_t width = metrics.horizontalAdvance(name) + 2;
        // Tested in 64-bit picture columns, so the narrowing to int below only sees offsets close
        // to the source rectangle.
        if (left + width < source.x || left >= source.right()) {
            continue;
        }
        // With source.x 90 and target.x 0, a mark at column 100 has left 102 and its box starts at
        // 12.
        const QRect box(static_cast<int>(left - source.x) + target.x(),
                        kNameTop - static_cast<int>(source.y) + target.y(), static_cast<int>(width),
                        kNameHeight);
        painter.fillRect(box, Qt::black);
        const Rgb colour = mark.muted ? kReferenceMarkColor : kUserMarkColor;
        painter.setPen(QColor(colour.r, colour.g, colour.b));
        painter.drawText(box.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    painter.restore();
}

} // namespace display
