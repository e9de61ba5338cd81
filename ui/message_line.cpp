/*
 * Fits a one-line message to the width available and paints the result. fitLine does the
 * shortening, and shownText applies it to text() with the current font and inner width. Painting
 * and the tooltip both go through shownText, which caches nothing, so a resize or a new text
 * counts from the next call.
 */
#include "ui/message_line.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QToolTip>

namespace ui {

QString fitLine(const QString& line, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(line) <= width) {
        return line;
    }
    // A path word is an unbroken run without spaces that holds a slash, so punctuation touching it
    // belongs to it: in "open /dev/ttyS0: failed" the match is "/dev/ttyS0:".
    static const QRegularExpression kPathWord(QStringLiteral("\\S*/\\S*"));
    QRegularExpressionMatch longest;
    for (QRegularExpressionMatchIterator words = kPathWord.globalMatch(line); words.hasNext();) {
        const QRegularExpressionMatch word = words.next();
        // The strict comparison keeps the first of several equally long words.
        if (!longest.hasMatch() || word.capturedLength() > longest.capturedLength()) {
            longest = word;
        }
    }
    if (longest.hasMatch()) {
        const QString before = line.left(longest.capturedStart());
        const QString after = line.mid(longest.capturedEnd());
        // With 200 pixels in all and 150 taken by the rest, the word gets 50. The room can be
        // negative when the rest alone is too wide; the width check below then rejects the result.
        const int room = width - metrics.horizontalAdvance(before + after);
        const QString word = metrics.elidedText(longest.captured(), Qt::ElideMiddle, room);
        QString shortened = before + word + after;
        // A word shortened to its mark alone would no longer say what it names.
        if (word.size() > 1 && metrics.horizontalAdvance(shortened) <= width) {
            return shortened;
        }
    }
    return metrics.elidedText(line, Qt::ElideRight, width);
}

MessageLine::MessageLine(QWidget* parent) : QLabel(parent) {}

QString MessageLine::shownText() const {
    return fitLine(text(), fontMetrics(), contentsRect().width());
}

bool MessageLine::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (shownText() != text()) {
            QToolTip::showText(help->globalPos(), text(), this);
        } else {
            QToolTip::hideText();
        }
        // Handled here in both cases, so QLabel does not go on to its own tooltip handling.
        return true;
    }
    return QLabel::event(event);
}

void MessageLine::paintEvent(QPaintEvent* /*event*/) {
    // The frame as QFrame draws it; the text as it fits, not QLabel's whole text.
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), shownText());
}

} // namespace ui
