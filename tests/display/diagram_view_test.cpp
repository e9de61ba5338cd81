#include "display/diagram_renderer.h"
#include "display/diagram_view.h"

#include "render_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace display {
namespace {

using namespace display::testing;

class DiagramViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(420, 300);
        view.setBackground(makeBackground());
        view.setTile(makeTile());
        view.show();
        QApplication::processEvents();
    }

    void widen(std::int64_t width) {
        DiagramGeometry g = blankDiagram(view.scene().pictureSize());
        g.width = width;
        g.segments.push_back(Segment{0, 25, width, 116, Rgb{0, 255, 255}, Stroke::Solid});
        view.setDiagram(g);
    }

    // Sends a mouse event to the viewport at a viewport position.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(view.viewport()->mapToGlobal(at)), button,
                          held, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }

    DiagramView view;
};

TEST_F(DiagramViewTest, ShowsTheScrolledPartOfThePicture) {
    widen(5000);
    view.horizontalScrollBar()->setValue(1234);
    const QImage shown = view.viewport()->grab().toImage();
    const QSize size = view.viewport()->size();
    const QImage expected =
        DiagramRenderer::renderRect(view.scene(), PixelRect{1234, 0, size.width(), size.height()});
    ASSERT_EQ(shown.size(), size);
    for (int y = 0; y < size.height(); y += 7) {
        for (int x = 0; x < size.width(); x += 3) {
            ASSERT_EQ(shown.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(view.visibleRect(), (PixelRect{1234, 0, size.width(), size.height()}));
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 5000 - size.width());
}

TEST_F(DiagramViewTest, OutsideThePictureIsBlack) {
    view.resize(700, 500);
    QApplication::processEvents();
    const QImage shown = view.viewport()->grab().toImage();
    ASSERT_GE(shown.width(), 600);
    ASSERT_GE(shown.height(), 450);
    EXPECT_EQ(shown.pixel(499, 10), backgroundPixel(499, 10));
    EXPECT_EQ(shown.pixel(500, 10), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(10, 414), backgroundPixel(10, 414));
    EXPECT_EQ(shown.pixel(10, 415), qRgb(0, 0, 0));
}

TEST_F(DiagramViewTest, MouseSignalsArePicturePositions) {
    widen(5000);
    view.horizontalScrollBar()->setValue(1000);
    QSignalSpy moved(&view, &DiagramView::mouseMoved);
    QSignalSpy released(&view, &DiagramView::mouseReleased);

    mouse(QEvent::MouseMove, {10, 20}, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 1010);
    EXPECT_EQ(moved.at(0).at(1).toInt(), 20);

    // Pressed on the picture and released left of the viewport: a negative-going position.
    view.horizontalScrollBar()->setValue(0);
    mouse(QEvent::MouseButtonPress, {5, 30}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {-40, 500}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {-40, 500}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.at(1).at(0).toInt(), -40);
    EXPECT_EQ(moved.at(1).at(1).toInt(), 500);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(released.at(0).at(1).toInt(), -40);
    EXPECT_EQ(released.at(0).at(2).toInt(), 500);

    // Any button fixes a point; the right one then opens the popup.
    mouse(QEvent::MouseButtonPress, {50, 60}, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, {50, 60}, Qt::RightButton, Qt::NoButton);
    ASSERT_EQ(released.count(), 2);
    EXPECT_EQ(released.at(1).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(released.at(1).at(1).toInt(), 50);
    EXPECT_TRUE(view.popupMenu()->isVisible());
    view.popupMenu()->hide();
}

TEST_F(DiagramViewTest, BlackAreaAroundThePictureIsNotThePicture) {
    view.resize(700, 500); // picture 500 x 415
    QApplication::processEvents();
    QSignalSpy moved(&view, &DiagramView::mouseMoved);
    QSignalSpy released(&view, &DiagramView::mouseReleased);
    mouse(QEvent::MouseMove, {600, 20}, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseMove, {20, 450}, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, {600, 20}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {100, 20}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {100, 20}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(released.count(), 0);
}

TEST_F(DiagramViewTest, PopupHasTheCopyEntry) {
    QSignalSpy copy(&view, &DiagramView::copyRequested);
    const auto actions = view.popupMenu()->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Copiar al portapapeles"));
    actions[0]->trigger();
    EXPECT_EQ(copy.count(), 1);
}

TEST_F(DiagramViewTest, ScaleLabelStaysInPlace) {
    QLabel* label = view.scaleLabel();
    EXPECT_EQ(label->text(), QStringLiteral("t / Div."));
    EXPECT_EQ(label->pos(), QPoint(6, 397));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(192, 192, 192));
    view.setScaleText(QStringLiteral("200 ms"));
    widen(5000);
    view.horizontalScrollBar()->setValue(700);
    EXPECT_EQ(label->text(), QStringLiteral("200 ms"));
    EXPECT_EQ(label->pos(), QPoint(6, 397));
}

TEST_F(DiagramViewTest, MarksAppearAndARedrawWipesThem) {
    view.addMarks({{MeasureMark::Kind::Marker, 40, 50, 0}});
    EXPECT_EQ(view.viewport()->grab().toImage().pixel(40, 50), qRgb(255, 0, 0));
    widen(600);
    EXPECT_EQ(view.viewport()->grab().toImage().pixel(40, 50), backgroundPixel(40, 50));
}

TEST_F(DiagramViewTest, WidthBeyondTheScrollBarsIsClippedAndReported) {
    QSignalSpy limited(&view, &DiagramView::widthLimited);
    widen(3'000'000'000);
    ASSERT_EQ(limited.count(), 1);
    EXPECT_EQ(limited.at(0).at(0).toLongLong(), 3'000'000'000);
    EXPECT_EQ(limited.at(0).at(1).toLongLong(), DiagramView::kMaxScrollWidth);
    EXPECT_TRUE(view.widthClipped());
    const int width = view.viewport()->width();
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), DiagramView::kMaxScrollWidth - width);

    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    const QImage shown = view.viewport()->grab().toImage();
    const QImage expected = DiagramRenderer::renderRect(
        view.scene(), PixelRect{DiagramView::kMaxScrollWidth - width, 0, width, 100});
    for (int x = 0; x < width; x += 5) {
        ASSERT_EQ(shown.pixel(x, 60), expected.pixel(x, 60)) << x;
    }

    widen(900);
    EXPECT_FALSE(view.widthClipped());
    EXPECT_EQ(limited.count(), 1);
}

} // namespace
} // namespace display
