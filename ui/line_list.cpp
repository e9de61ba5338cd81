#include "ui/line_list.h"

#include "ui/fonts.h"

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace ui {

LineList::LineList(int rowHeight, QWidget* parent) : QListWidget(parent), m_rowHeight(rowHeight) {
    setObjectName(QStringLiteral("lineList"));
    setFont(lucidaConsoleFont(rowHeight));
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideNone);
    // Each row is as wide as its own line, so the scroll range reaches the widest one; with
    // uniform sizes the list would take every row's width from the first.
    setUniformItemSizes(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void LineList::appendLine(const QString& line) {
    // The item view keeps this much clear on each side of a row's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    auto* item = new QListWidgetItem(line, this);
    item->setSizeHint(QSize(fontMetrics().horizontalAdvance(line) + 2 * margin, m_rowHeight));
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
