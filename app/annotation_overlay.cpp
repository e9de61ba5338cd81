#include "app/annotation_overlay.h"

#include "decode/annotation_boxes.h"
#include "display/diagram_geometry.h"
#include "display/pixel_x.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStaticText>

#include <algorithm>

namespace app {

namespace {

// Texts laid out once: a paint shows the same few texts again and again, and laying one out
// costs more than drawing it. Kept for one font; a new font or a full cache starts again.
const QStaticText& laidOut(const std::string& text, const QFont& font) {
    static QHash<QString, QStaticText> cache;
    static QFont cachedFont;
    if (cachedFont != font || cache.size() > 4096) {
        cache.clear();
        cachedFont = font;
    }
    const QString key = QString::fromStdString(text);
    auto found = cache.find(key);
    if (found == cache.end()) {
        QStaticText laid(key);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font);
        found = cache.insert(key, laid);
    }
    return *found;
}

} // namespace

int annotationLaneTop(int channel, int lane) {
    const int low =
        display::kChannelLevels[static_cast<std::size_t>(std::clamp(channel, 0, 2))].low;
    return low - 1 - (lane + 1) * kAnnotationLaneHeight;
}

void paintAnnotationBoxes(QPainter& painter, const decode::Decoded& decoded, double usPerPixel,
                          const display::PixelRect& source, QPoint target) {
    const std::int64_t half = display::halfUsPerPixel(usPerPixel);
    if (half <= 0 || decoded.annotations.empty()) {
        return;
    }
    const QFontMetrics metrics(painter.font());
    const int charColumns = std::max(1, metrics.horizontalAdvance(QLatin1Char('0')));
    const std::vector<decode::AnnotationBox> boxes =
        decode::annotationBoxes(decoded, half, source.x, source.right() - 1, charColumns);
    painter.save();
    painter.setPen(kAnnotationText);
    for (const decode::AnnotationBox& box : boxes) {
        const std::int64_t left = std::max(box.firstColumn, source.x - 1);
        const std::int64_t right = std::min(box.lastColumn, source.right());
        const int top = annotationLaneTop(box.channel, box.lane);
        const QRect rect(target.x() + static_cast<int>(left - source.x),
                         target.y() + static_cast<int>(top - source.y),
                         static_cast<int>(right - left + 1), kAnnotationLaneHeight - 1);
        if (rect.width() < 3) {
            // A sliver at a coarse scale: no room for a border, and one fill is cheaper.
            painter.fillRect(rect, kAnnotationBorder);
            continue;
        }
        // The border and the inside as two fills: cheaper than a rectangle with a pen.
        painter.fillRect(rect, kAnnotationBorder);
        painter.fillRect(rect.adjusted(1, 1, -1, -1), kAnnotationFill);
        if (!box.text.empty()) {
            // A box cut by the view's edge keeps its text in the part shown.
            const QStaticText& text = laidOut(box.text, painter.font());
            const QSizeF size = text.size();
            painter.drawStaticText(QPointF(rect.x() + (rect.width() - size.width()) / 2,
                                           rect.y() + (rect.height() - size.height()) / 2),
                                   text);
        }
    }
    painter.restore();
}

} // namespace app
