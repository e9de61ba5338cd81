#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

class CaptureEdits;
class QAction;
namespace capture {
class CaptureDocument;
}
namespace display {
class DiagramView;
}

// Marks put, moved and removed on the diagram: "Poner marca" (M, and the diagram's context
// menu) at the pointer, snapped to an edge within a few pixels; a mark dragged with the left
// button; "Quitar marca" (Supr) for the mark under the pointer. Each change is one step of the
// edits' history. It works once a diagram is drawn, at that drawing's scale.
class MarkEditing : public QObject {
    Q_OBJECT
public:
    // The scale of the picture on screen as halfUsPerPixel gives it; none before a drawing.
    using DrawnScale = std::function<std::optional<std::int64_t>()>;

    static constexpr int kSnapPixels = 4;
    static constexpr int kPickPixels = 3;

    MarkEditing(display::DiagramView& view, capture::CaptureDocument& document, CaptureEdits& edits,
                DrawnScale drawnScale);

    QAction* putAction() const { return m_putAction; }
    QAction* removeAction() const { return m_removeAction; }

    void putAt(std::int64_t x);
    void removeAt(std::int64_t x);
    void moveFrom(std::int64_t fromX, std::int64_t toX);

private:
    void pressed(Qt::MouseButton button, int x);
    void released(Qt::MouseButton button, int x);
    std::optional<std::size_t> markAt(std::int64_t x) const;

    display::DiagramView& m_view;
    capture::CaptureDocument& m_document;
    CaptureEdits& m_edits;
    DrawnScale m_drawnScale;
    QAction* m_putAction = nullptr;
    QAction* m_removeAction = nullptr;
    std::int64_t m_pointerX = 0;
    std::optional<std::int64_t> m_dragFrom;
};
