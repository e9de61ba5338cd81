/*
 * Sizes the widget once from the count, pitch and bevel size, then lets the current style draw the
 * bevels from left to right on each paint.
 */
#include "app/bevel_row.h"

#include <QFrame>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace app {

BevelRow::BevelRow(int count, QSize bevel, int pitch, QWidget* parent)
    : QWidget(parent), m_count(count), m_bevel(bevel), m_pitch(pitch) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The last bevel adds only its own width: three bevels 4 wide at pitch 10 take 2 * 10 + 4 = 24
    // pixels.
    resize((count - 1) * pitch + bevel.width(), bevel.height());
}

void BevelRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < m_count; ++i) {
        // As QFrame::initStyleOption gives it for a sunken VLine of QFrame's line widths.
        QStyleOptionFrame option;
        // Fills rect and state from the widget, so it must precede the lines that change them.
        option.initFrom(this);
        option.rect = QRect(QPoint(i * m_pitch, 0), m_bevel);
        option.frameShape = QFrame::VLine;
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
    }
}

} // namespace app
