#include "app/mark_editing.h"

#include "app/edits/capture_edits.h"
#include "capture/capture_document.h"
#include "display/diagram_view.h"
#include "display/user_marks.h"

#include <QAction>
#include <QMenu>

MarkEditing::MarkEditing(display::DiagramView& view, capture::CaptureDocument& document,
                         CaptureEdits& edits, DrawnScale drawnScale)
    : QObject(&view), m_view(view), m_document(document), m_edits(edits),
      m_drawnScale(std::move(drawnScale)) {
    setObjectName(QStringLiteral("markEditing"));
    m_putAction = new QAction(QStringLiteral("Poner marca"), this);
    m_putAction->setObjectName(QStringLiteral("putMarkAction"));
    m_putAction->setShortcut(Qt::Key_M);
    m_removeAction = new QAction(QStringLiteral("Quitar marca"), this);
    m_removeAction->setObjectName(QStringLiteral("removeMarkAction"));
    m_removeAction->setShortcut(QKeySequence::Delete);
    for (QAction* action : {m_putAction, m_removeAction}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_view.addAction(action);
        m_view.popupMenu()->addAction(action);
    }
    connect(m_putAction, &QAction::triggered, this, [this] { putAt(m_pointerX); });
    connect(m_removeAction, &QAction::triggered, this, [this] { removeAt(m_pointerX); });
    connect(&m_view, &display::DiagramView::mouseMoved, this,
            [this](int x, int) { m_pointerX = x; });
    connect(&m_view, &display::DiagramView::mousePressed, this,
            [this](Qt::MouseButton button, int x, int) { pressed(button, x); });
    connect(&m_view, &display::DiagramView::mouseReleased, this,
            [this](Qt::MouseButton button, int x, int) { released(button, x); });
}

std::optional<std::size_t> MarkEditing::markAt(std::int64_t x) const {
    const std::optional<std::int64_t> scale = m_drawnScale();
    if (!scale) {
        return std::nullopt;
    }
    // The current capture's marks come first among those placed, in the document's order.
    return display::markNear(display::placedMarks(m_document.marks(), {}, *scale), x, kPickPixels);
}

void MarkEditing::putAt(std::int64_t x) {
    const std::optional<std::int64_t> scale = m_drawnScale();
    if (!scale || m_document.marks().size() >= capture::kMaxMarks) {
        return;
    }
    capture::CaptureMarks marks = m_document.marks();
    marks.push_back({display::markTicksAt(x, *scale, m_document.channels(), kSnapPixels),
                     capture::nextMarkName(marks),
                     {}});
    m_edits.changeMarks(marks, QStringLiteral("poner marca"));
}

void MarkEditing::removeAt(std::int64_t x) {
    const std::optional<std::size_t> index = markAt(x);
    if (!index) {
        return;
    }
    capture::CaptureMarks marks = m_document.marks();
    marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(*index));
    m_edits.changeMarks(marks, QStringLiteral("quitar marca"));
}

void MarkEditing::moveFrom(std::int64_t fromX, std::int64_t toX) {
    const std::optional<std::size_t> index = markAt(fromX);
    const std::optional<std::int64_t> scale = m_drawnScale();
    if (!index || !scale || fromX == toX) {
        return;
    }
    capture::CaptureMarks marks = m_document.marks();
    marks[*index].ticks = display::markTicksAt(toX, *scale, m_document.channels(), kSnapPixels);
    m_edits.changeMarks(marks, QStringLiteral("mover marca"));
}

void MarkEditing::pressed(Qt::MouseButton button, int x) {
    m_dragFrom.reset();
    if (button == Qt::LeftButton && markAt(x)) {
        m_dragFrom = x;
    }
}

void MarkEditing::released(Qt::MouseButton button, int x) {
    if (button != Qt::LeftButton || !m_dragFrom) {
        return;
    }
    const std::int64_t from = *m_dragFrom;
    m_dragFrom.reset();
    moveFrom(from, x);
}
