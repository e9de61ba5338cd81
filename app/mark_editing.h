#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QAction;
namespace capture {
class CaptureDocument;
}
namespace display {
class DiagramView;
}

namespace app {

class CaptureEdits;

// Marks put, moved and removed on the diagram: "Poner marca" (M anywhere in the window while
// the pointer is over the diagram, and the diagram's context menu) at the pointer, snapped to an
// edge within a few pixels; a mark dragged with the left button; "Quitar marca" (Supr) and "Editar
// marca…" (its name and note) for the mark under the pointer; "Medida como marcas" keeps the
// measuring tool's two points. Each change is one step of the edits' history. It works once a
// diagram is drawn, at that drawing's scale.
class MarkEditing : public QObject {
    Q_OBJECT
public:
    // The scale of the picture on screen as halfUsPerPixel gives it; none before a drawing.
    using DrawnScale = std::function<std::optional<std::int64_t>()>;
    // The two columns of the measurement on the picture, if there is one.
    using Measured = std::function<std::optional<std::pair<std::int64_t, std::int64_t>>()>;

    static constexpr int kSnapPixels = 4;
    static constexpr int kPickPixels = 3;

    MarkEditing(display::DiagramView& view, capture::CaptureDocument& document, CaptureEdits& edits,
                DrawnScale drawnScale, Measured measured);

    QAction* putAction() const { return m_putAction; }
    QAction* removeAction() const { return m_removeAction; }
    QAction* editAction() const { return m_editAction; }
    QAction* keepMeasureAction() const { return m_keepMeasureAction; }

    void putAt(std::int64_t x);
    void removeAt(std::int64_t x);
    void moveFrom(std::int64_t fromX, std::int64_t toX);
    // "Editar marca…": the name and note of the mark at x in the "Marca" dialog.
    void editAt(std::int64_t x);
    // "Medida como marcas": the measurement's two points as two marks, one step.
    void keepMeasure();

protected:
    // Whether the pointer is over the diagram's viewport.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key acts at the pointer while it is over the diagram; a menu entry where the menu
    // was opened.
    bool atPointer() const;
    // The error box of a capture that holds as many marks as a file keeps.
    void tellFull() const;
    void pressed(Qt::MouseButton button, int x);
    void released(Qt::MouseButton button, int x);
    std::optional<std::size_t> markAt(std::int64_t x) const;

    display::DiagramView& m_view;
    // The view's viewport, whose pointer events are watched: kept from the start, since the
    // filter still hears it while the view is destroyed, when the view can no longer be asked.
    const QObject* m_viewport = nullptr;
    capture::CaptureDocument& m_document;
    CaptureEdits& m_edits;
    DrawnScale m_drawnScale;
    Measured m_measured;
    QAction* m_putAction = nullptr;
    QAction* m_removeAction = nullptr;
    QAction* m_editAction = nullptr;
    QAction* m_keepMeasureAction = nullptr;
    std::int64_t m_pointerX = 0;
    bool m_pointerInside = false;
    bool m_fromMenu = false;
    std::optional<std::int64_t> m_dragFrom;
};

} // namespace app
