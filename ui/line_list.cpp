#include "ui/line_list.h"

#include "ui/fonts.h"

#include <QFontMetrics>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace ui {

namespace {
// A row that holds every character of a line whole: the text's box centred in it, as the item
// view draws it, with room on each side for the ink the face puts beyond the box (the accents
// of capitals above it) and a clear pixel, so that nothing is cut at any scale. A row of the
// font's own pixel height cut "golden_ref_v1.qcap" to "golden ref v1.qcap".
int rowHeightHoldingEveryCharacter(int rowHeight, const QFontMetrics& metrics) {
    const QRect ink = metrics.tightBoundingRect(QString::fromUtf8("ÁÉÍÓÚÑÇÝÅ_gjpqy|[]µ"));
    const int beyond =
        std::max({0, -ink.top() - metrics.ascent(), ink.bottom() + 1 - metrics.descent()});
    return std::max(rowHeight, metrics.height() + 2 * beyond + 2);
}
} // namespace

LineList::LineList(int rowHeight, QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("lineList"));
    setFont(lucidaConsoleFont(rowHeight));
    m_rowHeight = rowHeightHoldingEveryCharacter(rowHeight, fontMetrics());
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideNone);
    // Each row is as wide as its own line, so the scroll range reaches the widest one; with
    // uniform sizes the list would take every row's width from the first.
    setUniformItemSizes(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QSize LineList::rowSize(const QString& line) const {
    // The item view keeps this much clear on each side of a row's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return {fontMetrics().horizontalAdvance(line) + 2 * margin, m_rowHeight};
}

void LineList::setLines(const QStringList& lines) {
    // One insertion of every row, then their sizes, unannounced: the list has not laid them out
    // yet and takes them when it does. Row by row, a 600-line report held the event loop for
    // several times as long.
    clear();
    addItems(lines);
    const QSignalBlocker quiet(model());
    for (int row = 0; row < count(); ++row) {
        item(row)->setSizeHint(rowSize(item(row)->text()));
    }
}

void LineList::appendLine(const QString& line) {
    // Sized before it joins the list, so the list hears of it once.
    auto* item = new QListWidgetItem(line);
    item->setSizeHint(rowSize(line));
    addItem(item);
}

int LineList::widthForLines() const {
    int widest = 0;
    for (int row = 0; row < count(); ++row) {
        widest = std::max(widest, item(row)->sizeHint().width());
    }
    return widest + 2 * frameWidth() +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

} // namespace ui
