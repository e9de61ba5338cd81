#pragma once

#include "display/diagram_scene.h"
#include "display/segment.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QPainter;
class QLabel;
class QMenu;

namespace display {

// The diagram viewer: a black scroll area whose
// picture stands at the top left and is painted only where it is visible. Positions in its
// signals are picture pixels, independent of scrolling.
class DiagramView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Scroll bars address at most this many columns; a wider picture is clipped there.
    static constexpr std::int64_t kMaxScrollWidth = 2'000'000'000;

    explicit DiagramView(QWidget* parent = nullptr);

    // Scene changes; each repaints what is visible. A new background or geometry wipes marks.
    void setBackground(const QImage& image);
    void setTile(const QImage& image);
    void setDiagram(DiagramGeometry geometry);
    void addMarks(const std::vector<MeasureMark>& marks);
    // The user's marks as they stand at the drawn scale; kept across redraws.
    void setUserMarks(std::vector<PlacedMark> marks);
    void dropComparison();
    // Marks picture column x on a channel's band (0..2) as the place chosen, and scrolls so it
    // stands in the middle of the viewport, as far as the picture allows.
    void showPlace(std::int64_t x, int channel);
    const DiagramScene& scene() const { return m_scene; }

    // Paints the visible part at once, without waiting for the event loop.
    void repaintNow();

    // The scale label's caption (design text "t / Div.").
    void setScaleText(const QString& text);
    QLabel* scaleLabel() const { return m_scaleLabel; }
    QAction* copyAction() const { return m_copyAction; }
    QMenu* popupMenu() const { return m_menu; }

    // The part of the picture the viewport shows now, in picture pixels.
    PixelRect visibleRect() const;
    // True while the picture is wider than the scroll bars can address.
    bool widthClipped() const { return m_widthClipped; }
    std::int64_t scrollableWidth() const;

    // The picture column at the viewport's left edge; setting it is held within the picture.
    std::int64_t scrollX() const;
    void setScrollX(std::int64_t x);
    // The largest scrollX: the scrollable width less the viewport's.
    std::int64_t maxScrollX() const;

    // The text shown when the pointer rests on picture pixel (x, y); empty shows none.
    void setPointerTip(std::function<QString(int x, int y)> tip) { m_pointerTip = std::move(tip); }

    // Painted over the picture after it, for the part source of the picture that lies at
    // target in the viewport (decoded annotations): only what is in view is asked for.
    using Overlay = std::function<void(QPainter& painter, const PixelRect& source, QPoint target)>;
    void setOverlay(Overlay overlay) {
        m_overlay = std::move(overlay);
        viewport()->update();
    }

signals:
    void mouseMoved(int x, int y);
    void mousePressed(Qt::MouseButton button, int x, int y);
    void mouseReleased(Qt::MouseButton button, int x, int y);
    void copyRequested();
    // The picture is logicalWidth wide but scrolling reaches only scrollableWidth columns.
    void widthLimited(qint64 logicalWidth, qint64 scrollableWidth);
    // Once a diagram is drawn, Ctrl + wheel or the + and - keys: steps scales finer (positive)
    // or coarser around viewport column x.
    void zoomRequested(int steps, int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Once a diagram is drawn: the wheel scrolls across it (a division a notch, a page with
    // Shift) and zooms with Ctrl; the keys move by a division, a page, to either end and zoom.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void sceneChanged();
    void updateScrollBars();
    QPoint toPicture(const QPoint& viewportPos) const;
    bool onPicture(const QPoint& picturePos) const;
    void scrollBy(std::int64_t columns);
    void zoomBy(int steps, int x);

    DiagramScene m_scene;
    QLabel* m_scaleLabel = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_copyAction = nullptr;
    bool m_pressOnPicture = false;
    bool m_widthClipped = false;
    std::function<QString(int, int)> m_pointerTip;
    Overlay m_overlay;
    int m_zoomTurn = 0; // wheel turn towards the next zoom step, in eighths of a degree
};

} // namespace display
