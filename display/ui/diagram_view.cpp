/*
 * Shows a DiagramScene in a scroll area and turns mouse, wheel and key input into scrolling or
 * into signals that carry picture positions. Setters that can change the picture's size go through
 * sceneChanged, which refits the scroll bars and then schedules a repaint. The scroll bars' values
 * are the one record of the scroll position: painting reads them to choose the part of the scene
 * to draw, and toPicture adds them to pointer positions. Zooming is only requested by signal, so a
 * new scale takes effect when the receiver sets a new diagram.
 */
#include "display/ui/diagram_view.h"

#include "display/diagram_renderer.h"
#include "display/place_mark.h"
#include "display/zoom.h"
#include "ui/fonts.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace display {

namespace {
// One notch of a mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;
// Keep this list in step with the switch in keyPressEvent: a key added here without a case of its
// own falls to the default there and zooms in.
constexpr std::array<int, 9> kNavigationKeys{Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                             Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End,
                                             Qt::Key_Plus,     Qt::Key_Equal, Qt::Key_Minus};
} // namespace

DiagramView::DiagramView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::Base, Qt::black);
    setPalette(black);
    viewport()->setAutoFillBackground(false);
    // paintEvent covers every pixel it is asked for, so nothing beneath needs painting first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held, and mouseMoved would stay
    // silent for a hovering pointer.
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(10);
    verticalScrollBar()->setSingleStep(10);

    // The label is a child of the view, not of the viewport, so scrolling the viewport's pixels
    // and children does not carry it along.
    m_scaleLabel = new QLabel(QStringLiteral("t / Div."), this);
    m_scaleLabel->setObjectName(QStringLiteral("scaleLabel"));
    m_scaleLabel->setFont(ui::verdanaFont());
    QPalette silver = m_scaleLabel->palette();
    silver.setColor(QPalette::WindowText, QColor(192, 192, 192));
    m_scaleLabel->setPalette(silver);
    // The label lies over the viewport; this lets presses and moves on it reach the picture
    // beneath.
    m_scaleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_scaleLabel->move(6, 397);
    m_scaleLabel->adjustSize();
    m_scaleLabel->raise();

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("diagramMenu"));
    m_copyAction = m_menu->addAction(QStringLiteral("Copiar al portapapeles"));
    m_copyAction->setObjectName(QStringLiteral("copyAction"));
    connect(m_copyAction, &QAction::triggered, this, &DiagramView::copyRequested);
}

void DiagramView::setBackground(const QImage& image) {
    m_scene.setBackground(image);
    sceneChanged();
}

void DiagramView::setTile(const QImage& image) {
    m_scene.setTile(image);
    sceneChanged();
}

void DiagramView::setDiagram(DiagramGeometry geometry) {
    m_scene.setGeometry(std::move(geometry));
    sceneChanged();
}

void DiagramView::setUserMarks(std::vector<PlacedMark> marks) {
    m_scene.setUserMarks(std::move(marks));
    // Marks leave the scroll range as it is, so a repaint is enough and sceneChanged is not
    // needed.
    viewport()->update();
}

void DiagramView::dropComparison() {
    m_scene.dropComparison();
    viewport()->update();
}

void DiagramView::addMarks(const std::vector<MeasureMark>& marks) {
    m_scene.addMarks(marks);
    viewport()->update();
}

void DiagramView::showPlace(std::int64_t x, int channel) {
    m_scene.setPlaceMark(placeMarkSegments(x, channel));
    setScrollX(placeScrollX(x, viewport()->width(), maxScrollX()));
    // Scrolling repaints only the strip that came into view, and nothing when the position stays
    // the same, so the new mark needs a repaint of the whole viewport.
    viewport()->update();
}

void DiagramView::repaintNow() {
    viewport()->repaint();
}

void DiagramView::setScaleText(const QString& text) {
    m_scaleLabel->setText(text);
    m_scaleLabel->adjustSize();
}

std::int64_t DiagramView::scrollableWidth() const {
    // The cap keeps the width within an int, which the scroll bars and the casts in this class
    // depend on.
    return std::min(m_scene.width(), kMaxScrollWidth);
}

std::int64_t DiagramView::scrollX() const {
    return horizontalScrollBar()->value();
}

std::int64_t DiagramView::maxScrollX() const {
    return horizontalScrollBar()->maximum();
}

void DiagramView::setScrollX(std::int64_t x) {
    // Clamping in 64 bits before the cast keeps a far-off target from wrapping round when it is
    // narrowed to int.
    horizontalScrollBar()->setValue(static_cast<int>(std::clamp<std::int64_t>(x, 0, maxScrollX())));
}

PixelRect DiagramView::visibleRect() const {
    const QSize size = viewport()->size();
    const PixelRect shown{horizontalScrollBar()->value(), verticalScrollBar()->value(),
                          size.width(), size.height()};
    // A viewport larger than the picture shows black beyond it, which is cut off here: 400 columns
    // of viewport over a 300-column picture give a width of 300.
    return intersected(shown, PixelRect{0, 0, scrollableWidth(), m_scene.height()});
}

void DiagramView::sceneChanged() {
    const bool clipped = m_scene.width() > kMaxScrollWidth;
    m_widthClipped = clipped;
    updateScrollBars();
    viewport()->update();
    // Emitted last, so a slot that asks for widthClipped or maxScrollX already gets the values of
    // the new picture. It is repeated at each scene change while the picture is too wide.
    if (clipped) {
        emit widthLimited(m_scene.width(), scrollableWidth());
    }
}

void DiagramView::updateScrollBars() {
    const QSize size = viewport()->size();
    const auto width = static_cast<int>(scrollableWidth());
    horizontalScrollBar()->setPageStep(size.width());
    // A picture 1000 wide in a viewport of 300 scrolls from 0 to 700; one that fits gets the range
    // 0 to 0 and stays at the left edge. Qt moves a value that falls outside the new range back
    // into it.
    horizontalScrollBar()->setRange(0, std::max(0, width - size.width()));
    verticalScrollBar()->setPageStep(size.height());
    verticalScrollBar()->setRange(0, std::max(0, m_scene.height() - size.height()));
}

void DiagramView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    // This has to come before the early return, because an area wholly beyond the picture gets no
    // other painting.
    painter.fillRect(area, Qt::black);
    // The scroll value is widened before the addition so that the sum is made in 64 bits.
    const PixelRect source{std::int64_t{horizontalScrollBar()->value()} + area.x(),
                           std::int64_t{verticalScrollBar()->value()} + area.y(), area.width(),
                           area.height()};
    const PixelRect shown =
        intersected(source, PixelRect{0, 0, scrollableWidth(), m_scene.height()});
    if (shown.empty()) {
        return;
    }
    // The target shifts by whatever the intersection cut off at the left or top, so that picture
    // pixels keep their place in the viewport.
    const QPoint target = area.topLeft() + QPoint(static_cast<int>(shown.x - source.x),
                                                  static_cast<int>(shown.y - source.y));
    DiagramRenderer::paint(painter, target, m_scene, shown);
    if (m_overlay && m_scene.drawn()) {
        // The clip holds the overlay to the part of the picture being repainted, so it cannot draw
        // on the black area or over pixels outside this event.
        painter.setClipRect(
            QRect(target, QSize(static_cast<int>(shown.width), static_cast<int>(shown.height))));
        m_overlay(painter, shown, target);
    }
}

void DiagramView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Both the page step and the range are derived from the viewport's size.
    updateScrollBars();
}

void DiagramView::scrollContentsBy(int dx, int dy) {
    // Moves the pixels already shown and repaints only the strip that came into view. On a
    // scaled screen the pixels moved still lie where a new paint would put them: Qt moves them
    // only by whole device pixels, and repaints everything when a move is not one.
    viewport()->scroll(dx, dy);
}

QPoint DiagramView::toPicture(const QPoint& viewportPos) const {
    // The result may lie outside the picture; callers that need a picture pixel check it with
    // onPicture.
    return viewportPos + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

bool DiagramView::onPicture(const QPoint& p) const {
    // Columns past the scrolling limit count as off the picture, even where the scene itself is
    // wider.
    return p.x() >= 0 && p.y() >= 0 && p.x() < scrollableWidth() && p.y() < m_scene.height();
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
    // Only a press on the picture makes it follow the pointer until the release; a press on
    // the black area around it belongs to the scroll box.
    const QPoint p = toPicture(event->position().toPoint());
    // The two are equal only when this is the first button down, so that press decides for the
    // whole gesture. A second button pressed meanwhile follows the first, wherever the pointer is.
    if (event->buttons() == event->button()) {
        m_pressOnPicture = onPicture(p);
    }
    event->accept();
    if (m_pressOnPicture) {
        emit mousePressed(event->button(), p.x(), p.y());
    }
}

void DiagramView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = toPicture(event->position().toPoint());
    const bool held = event->buttons() != Qt::NoButton;
    // During a drag that began on the picture, positions are reported even outside it, so
    // receivers can get negative or too large coordinates.
    if ((held && m_pressOnPicture) || (!held && onPicture(p))) {
        emit mouseMoved(p.x(), p.y());
    }
    event->accept();
}

void DiagramView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = toPicture(event->position().toPoint());
    // Copied first, because releasing the last button clears the flag and that release must still
    // be reported.
    const bool fromPicture = m_pressOnPicture;
    if (event->buttons() == Qt::NoButton) {
        m_pressOnPicture = false;
    }
    event->accept();
    if (!fromPicture) {
        return;
    }
    emit mouseReleased(event->button(), p.x(), p.y());
    // The popup follows the release, so a right click also fixes a measuring point.
    if (event->button() == Qt::RightButton && onPicture(p)) {
        m_menu->popup(event->globalPosition().toPoint());
    }
}

void DiagramView::contextMenuEvent(QContextMenuEvent* event) {
    // Mouse-made requests are served on the release; the menu key opens it here.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        m_menu->popup(event->globalPos());
    }
    event->accept();
}

void DiagramView::scrollBy(std::int64_t columns) {
    // Callers need no range check, as setScrollX stops at either end.
    setScrollX(scrollX() + columns);
}

void DiagramView::zoomBy(int steps, int x) {
    // A wheel event that does not complete a notch arrives here with 0 steps and asks for nothing.
    if (steps != 0) {
        emit zoomRequested(steps, x);
    }
}

void DiagramView::wheelEvent(QWheelEvent* event) {
    if (!m_scene.drawn()) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint turn = event->angleDelta();
    // The sideways turn counts only when there is no vertical one, so a horizontal wheel scrolls
    // too.
    const int delta = turn.y() != 0 ? turn.y() : turn.x();
    if (event->modifiers() & Qt::ControlModifier) {
        // Fine-grained wheels send parts of a notch; a step is taken per whole notch.
        m_zoomTurn += delta;
        // Division truncates towards zero, so the rest keeps its sign and carries over to the next
        // event: a turn of 150 gives 1 step and leaves 30, and -150 gives -1 and leaves -30.
        const int steps = m_zoomTurn / kWheelNotch;
        m_zoomTurn -= steps * kWheelNotch;
        zoomBy(steps, static_cast<int>(event->position().x()));
    } else {
        // The product is taken before the division, so part of a notch scrolls part of a unit: a
        // delta of -30 moves on by a quarter of a division.
        const std::int64_t unit =
            event->modifiers() & Qt::ShiftModifier ? viewport()->width() : kDivisionPixels;
        // Turning the wheel towards the user moves on in time, as a scroll bar does.
        scrollBy(-std::int64_t{delta} * unit / kWheelNotch);
    }
    // The picture moved under a pointer that did not: what it points at is told again.
    if (const QPoint p = toPicture(event->position().toPoint()); onPicture(p)) {
        emit mouseMoved(p.x(), p.y());
    }
}

void DiagramView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (std::find(kNavigationKeys.begin(), kNavigationKeys.end(), key) == kNavigationKeys.end()) {
        // Other keys, such as up and down, keep the scroll area's own handling.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (!m_scene.drawn()) {
        event->ignore();
        return;
    }
    event->accept();
    const int page = viewport()->width();
    switch (key) {
    case Qt::Key_Left:
        scrollBy(-kDivisionPixels);
        break;
    case Qt::Key_Right:
        scrollBy(kDivisionPixels);
        break;
    case Qt::Key_PageUp:
        scrollBy(-page);
        break;
    case Qt::Key_PageDown:
        scrollBy(page);
        break;
    case Qt::Key_Home:
        setScrollX(0);
        break;
    case Qt::Key_End:
        setScrollX(maxScrollX());
        break;
    case Qt::Key_Minus:
        // The keyboard gives no pointer position, so the zoom is centred on the viewport's middle
        // column.
        zoomBy(-1, page / 2);
        break;
    default: // "+", or "=" that is "+" without Shift on many keyboards
        zoomBy(1, page / 2);
        break;
    }
}

bool DiagramView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QAbstractScrollArea::viewportEvent(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    // The help event's position is relative to the viewport, as toPicture expects.
    const QPoint p = toPicture(help->pos());
    const QString text = m_pointerTip && onPicture(p) ? m_pointerTip(p.x(), p.y()) : QString();
    if (text.isEmpty()) {
        // Removes a tip still showing from an earlier position.
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, viewport());
    }
    return true;
}

} // namespace display
