#include "ui/line_list.h"

#include "ui/fonts.h"

#include <QFontMetrics>
#include <QStyle>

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

} // namespace ui
