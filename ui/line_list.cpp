#include "ui/line_list.h"

#include "ui/fonts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <cmath>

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

LineList::LineList(int rowHeight, QWidget* parent)
    : QListWidget(parent), m_designedRowHeight(rowHeight) {
    setObjectName(QStringLiteral("lineList"));
    // Its rows are measured at the first line, not here: no list is shown at the start, and the
    // fixed-pitch face would otherwise be loaded before the main window's first paint.
    setFont(lucidaConsoleFont(rowHeight));
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideNone);
    // Each row is as wide as its own line, so the scroll range reaches the widest one; with
    // uniform sizes the list would take every row's width from the first.
    setUniformItemSizes(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

namespace {

// The characters whose widths are counted rather than laid out: printable Latin-1 but the soft
// hyphen, which is drawn only at a line break.
bool countedCharacter(QChar c) {
    const char16_t code = c.unicode();
    return (code >= 0x20 && code < 0x7f) || (code >= 0xa0 && code <= 0xff && code != 0xad);
}

// The advance every counted character has in the font, or 0 when they do not all have one:
// each one's, and a line of them all laid out as a line is.
qreal sharedAdvance(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('0'));
    QString all;
    for (char16_t code = 0x20; code <= 0xff; ++code) {
        if (!countedCharacter(QChar(code))) {
            continue;
        }
        if (metrics.horizontalAdvance(QChar(code)) != advance) {
            return 0;
        }
        all += QChar(code);
    }
    const bool asLaidOut = QFontMetrics(font).horizontalAdvance(all) ==
                           static_cast<int>(std::floor(all.size() * advance + 0.5));
    return asLaidOut ? advance : 0;
}

} // namespace

void LineList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_fixedAdvance = -1; // known again at the next line
        m_rowMargin = -1;
    }
    if (event->type() == QEvent::FontChange) {
        m_rowHeight = -1;
    }
    QListWidget::changeEvent(event);
}

int LineList::lineWidth(const QString& line) const {
    if (m_fixedAdvance < 0) {
        m_fixedAdvance = sharedAdvance(font());
    }
    if (m_fixedAdvance > 0 && std::all_of(line.begin(), line.end(), countedCharacter)) {
        // A layout adds the advances in 1/64 pixel and rounds the sum half up.
        return static_cast<int>(std::floor(line.size() * m_fixedAdvance + 0.5));
    }
    return fontMetrics().horizontalAdvance(line);
}

QSize LineList::rowSize(const QString& line) const {
    // The item view keeps this much clear on each side of a row's text.
    if (m_rowMargin < 0) {
        m_rowMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    }
    if (m_rowHeight < 0) {
        m_rowHeight = rowHeightHoldingEveryCharacter(m_designedRowHeight, fontMetrics());
    }
    return {lineWidth(line) + 2 * m_rowMargin, m_rowHeight};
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

// A line added on its own, sized when its size is first asked (by the list laying it out, or by
// anyone reading it) rather than when it is added: the log takes its first lines at the start,
// and measuring them would load the fixed-pitch face before the main window's first paint.
class LineList::LazyRow : public QListWidgetItem {
public:
    explicit LazyRow(const QString& line) : QListWidgetItem(line) {}

    QVariant data(int role) const override {
        if (role != Qt::SizeHintRole) {
            return QListWidgetItem::data(role);
        }
        if (const QVariant given = QListWidgetItem::data(role); given.isValid()) {
            return given;
        }
        if (!m_size.isValid()) {
            const auto* list = static_cast<const LineList*>(listWidget());
            if (list == nullptr) {
                return {};
            }
            m_size = list->rowSize(text());
        }
        return m_size;
    }

    void setData(int role, const QVariant& value) override {
        if (role == Qt::DisplayRole) {
            m_size = QSize(); // measured again
        }
        QListWidgetItem::setData(role, value);
    }

private:
    mutable QSize m_size;
};

void LineList::appendLine(const QString& line) {
    // Its size is given when asked, so the list hears of it once.
    addItem(new LazyRow(line));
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
