/*
 * Turns pointer events and menu or key actions on the diagram into changes of the document's
 * marks. Positions arrive as pixel columns and become ticks through the scale of the drawing on
 * screen, so without a drawing nothing happens. An edit copies the document's marks, alters the
 * copy and hands it whole to CaptureEdits::changeMarks, which makes it one step. The mouse
 * handlers keep the last column and the column where a drag began; the actions read that column
 * once atPointer() allows it.
 */
#include "app/mark_editing.h"

#include "app/edits/capture_edits.h"
#include "app/mark_dialog.h"
#include "capture/capture_document.h"
#include "display/ui/diagram_view.h"
#include "display/user_marks.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTimer>

namespace app {

// The view is the parent, so this object and its actions go when the view does. The two callbacks
// are kept and asked anew at each use, so a redraw at another scale needs no notice here.
MarkEditing::MarkEditing(display::DiagramView& view, capture::CaptureDocument& document,
                         CaptureEdits& edits, DrawnScale drawnScale, Measured measured)
    : QObject(&view), m_view(view), m_document(document), m_edits(edits),
      m_drawnScale(std::move(drawnScale)), m_measured(std::move(measured)) {
    setObjectName(QStringLiteral("markEditing"));
    m_putAction = new QAction(QStringLiteral("Poner marca"), this);
    m_putAction->setObjectName(QStringLiteral("putMarkAction"));
    m_putAction->setShortcut(Qt::Key_M);
    m_removeAction = new QAction(QStringLiteral("Quitar marca"), this);
    m_removeAction->setObjectName(QStringLiteral("removeMarkAction"));
    m_removeAction->setShortcut(QKeySequence::Delete);
    m_editAction = new QAction(QStringLiteral("Editar marca…"), this);
    m_editAction->setObjectName(QStringLiteral("editMarkAction"));
    m_editAction->setShortcut(Qt::Key_F2);
    m_keepMeasureAction = new QAction(QStringLiteral("Medida como marcas"), this);
    m_keepMeasureAction->setObjectName(QStringLiteral("keepMeasureAction"));
    // The keys work wherever the focus is in the window, as long as the pointer is over the
    // diagram; the menu's entries at the point where it was opened.
    for (QAction* action : {m_putAction, m_removeAction, m_editAction, m_keepMeasureAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
        m_view.addAction(action);
        m_view.popupMenu()->addAction(action);
    }
    m_viewport = m_view.viewport();
    m_view.viewport()->installEventFilter(this);
    // While the menu is open the pointer may be outside the viewport, so this flag keeps
    // atPointer() true for its entries.
    connect(m_view.popupMenu(), &QMenu::aboutToShow, this, [this] { m_fromMenu = true; });
    // Its entry is triggered after the menu hides: the flag goes once that is done.
    connect(m_view.popupMenu(), &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, [this] { m_fromMenu = false; }); });
    connect(m_putAction, &QAction::triggered, this, [this] {
        if (atPointer()) {
            putAt(m_pointerX);
        }
    });
    connect(m_removeAction, &QAction::triggered, this, [this] {
        if (atPointer()) {
            removeAt(m_pointerX);
        }
    });
    connect(m_editAction, &QAction::triggered, this, [this] {
        if (atPointer()) {
            ui::guarded(&m_view, [this] { editAt(m_pointerX); });
        }
    });
    // No atPointer() test here: the columns come from the measurement, not from the pointer.
    connect(m_keepMeasureAction, &QAction::triggered, this, &MarkEditing::keepMeasure);
    connect(&m_view, &display::DiagramView::mouseMoved, this,
            [this](int x, int) { m_pointerX = x; });
    connect(&m_view, &display::DiagramView::mousePressed, this,
            [this](Qt::MouseButton button, int x, int) {
                m_pointerX = x;
                pressed(button, x);
            });
    connect(&m_view, &display::DiagramView::mouseReleased, this,
            [this](Qt::MouseButton button, int x, int) {
                // The column is stored before the release is handled, so a key pressed right after
                // a drag acts where the drag ended.
                m_pointerX = x;
                released(button, x);
            });
}

bool MarkEditing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_viewport) {
        if (event->type() == QEvent::Enter) {
            m_pointerInside = true;
        } else if (event->type() == QEvent::Leave) {
            m_pointerInside = false;
        }
    }
    // The event is only observed; the base class lets it through, so the view still receives it.
    return QObject::eventFilter(watched, event);
}

bool MarkEditing::atPointer() const {
    return m_pointerInside || m_fromMenu;
}

// Callers use the index directly on m_document.marks(), which holds because the second list given
// to placedMarks is empty.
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
    if (!scale) {
        return;
    }
    // Tested before the copy is made, so a full capture gets the message and no history step.
    if (m_document.marks().size() >= capture::kMaxMarks) {
        tellFull();
        return;
    }
    capture::CaptureMarks marks = m_document.marks();
    marks.push_back({display::markTicksAt(x, *scale, m_document.channels(), kSnapPixels),
                     capture::nextMarkName(marks),
                     {}});
    m_edits.changeMarks(marks, QStringLiteral("poner marca"));
}

void MarkEditing::tellFull() const {
    ui::Dialogs::instance().error(m_view.window(),
                                  QStringLiteral("Una captura no admite más de %1 marcas")
                                      .arg(static_cast<qulonglong>(capture::kMaxMarks)));
}

void MarkEditing::removeAt(std::int64_t x) {
    const std::optional<std::size_t> index = markAt(x);
    if (!index) {
        return;
    }
    // The index is valid for this copy because markAt has just found it in the same list.
    capture::CaptureMarks marks = m_document.marks();
    marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(*index));
    m_edits.changeMarks(marks, QStringLiteral("quitar marca"));
}

// The mark goes to the column of the release, not by the distance dragged: taken at 120 when it
// stands at 118 and let go at 150, it lands at 150, or at an edge near it, not at 148. Equal
// columns are a plain click, which must neither shift the mark by those 2 pixels nor add a step.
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

void MarkEditing::editAt(std::int64_t x) {
    const std::optional<std::size_t> index = markAt(x);
    if (!index) {
        return;
    }
    capture::CaptureMarks marks = m_document.marks();
    // A reference into the local copy, so cancelling or a refused name or note leaves the document
    // as it was.
    capture::CaptureMark& mark = marks[*index];
    MarkDialog dialog(QString::fromStdString(mark.name), QString::fromStdString(mark.note),
                      m_view.window());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    mark.name = dialog.name().toStdString();
    mark.note = dialog.note().toStdString();
    // Checked after the dialog has closed: a refusal shows its reason and drops what was typed.
    if (const std::optional<std::string> refused = capture::markError(mark)) {
        ui::Dialogs::instance().error(
            m_view.window(),
            QStringLiteral("No se cambia la marca: %1").arg(QString::fromStdString(*refused)));
        return;
    }
    m_edits.changeMarks(marks, QStringLiteral("editar marca"));
}

void MarkEditing::keepMeasure() {
    const std::optional<std::int64_t> scale = m_drawnScale();
    const auto measured = m_measured();
    if (!scale || !measured) {
        return;
    }
    // Both marks fit or neither is put: with one place left, kMaxMarks - 1 + 2 exceeds the limit.
    if (m_document.marks().size() + 2 > capture::kMaxMarks) {
        tellFull();
        return;
    }
    capture::CaptureMarks marks = m_document.marks();
    for (const std::int64_t x : {measured->first, measured->second}) {
        // The first mark is already in the list when the second one's name is chosen, so
        // nextMarkName takes it into account.
        marks.push_back({display::markTicksAt(x, *scale, m_document.channels(), kSnapPixels),
                         capture::nextMarkName(marks),
                         {}});
    }
    m_edits.changeMarks(marks, QStringLiteral("medida como marcas"));
}

void MarkEditing::pressed(Qt::MouseButton button, int x) {
    // Any press forgets an earlier start, so pressing another button during a drag cancels it and
    // the left release then does nothing.
    m_dragFrom.reset();
    if (button == Qt::LeftButton && markAt(x)) {
        m_dragFrom = x;
    }
}

void MarkEditing::released(Qt::MouseButton button, int x) {
    if (button != Qt::LeftButton || !m_dragFrom) {
        return;
    }
    // The start is copied out and cleared before the move, so it serves one release only; moveFrom
    // looks the mark up again at that column.
    const std::int64_t from = *m_dragFrom;
    m_dragFrom.reset();
    moveFrom(from, x);
}

} // namespace app
