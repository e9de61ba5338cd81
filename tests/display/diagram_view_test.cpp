/*
 * Drives a shown DiagramView with synthetic mouse, wheel, key and tooltip events, and checks what
 * it paints, how far it scrolls and which signals it emits. The fixture gives each test a view
 * with the test background and tile; widen then sets a diagram of a chosen width. Painted pixels
 * are compared with DiagramRenderer's output for the same scene or with the background, and
 * signals are caught by spies. Events go to the viewport in viewport positions, while the mouse
 * signals and the tip callback speak in picture positions, which add the scroll offset. Wheel and
 * keys act only once a diagram is set, so widen comes before them.
 */
#include "display/diagram_renderer.h"
#include "display/ui/diagram_view.h"

#include "render_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace display {
namespace {

using namespace display::testing;

// gtest builds a new fixture for each test, so no scroll position, diagram or mark carries over.
// The view is a widget member, so a QApplication must exist before a fixture is constructed.
class DiagramViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Smaller than the 500 x 415 background in both directions; tests that need black around
        // the picture enlarge it.
        view.resize(420, 300);
        view.setBackground(makeBackground());
        view.setTile(makeTile());
        view.show();
        // Lets the show and resize events be handled, so that the viewport has its real size
        // before a test measures it.
        QApplication::processEvents();
    }

    // Starts from a blank diagram of the present picture size and changes only the width. The one
    // line runs from y 25 to y 116 across it all, so its height at a column depends on the
    // picture's width and the scroll offset.
    void widen(std::int64_t width) {
        DiagramGeometry g = blankDiagram(view.scene().pictureSize());
        g.width = width;
        g.segments.push_back(Segment{0, 25, width, 116, Rgb{0, 255, 255}, Stroke::Solid});
        view.setDiagram(g);
    }

    // Sends a mouse event to the viewport at a viewport position.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        // Both the local and the global position are given, as in a real event. The button is the
        // one that changed and held those down afterwards, so a release passes no button as held.
        QMouseEvent event(type, QPointF(at), QPointF(view.viewport()->mapToGlobal(at)), button,
                          held, Qt::NoModifier);
        // sendEvent delivers at once and does not take the event over, so it can live on the
        // stack, and the signals have been emitted when this returns.
        QApplication::sendEvent(view.viewport(), &event);
    }

    // Turns the wheel by eighths of a degree (120 a notch, positive away from the user) with
    // the pointer at viewport column x.
    void wheel(int turn, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int x = 30) {
        const QPointF at(x, 60);
        // The empty point is the pixel delta: the turn is given only as an angle, in the vertical
        // direction.
        QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, turn),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &event);
    }

    // The pointer comes to rest at a viewport position.
    void restAt(QPoint at) {
        // Sent straight to the viewport, so no test waits for the hover delay.
        QHelpEvent event(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &event);
    }
    // The tip shown now.
    static QString tip() { return QToolTip::isVisible() ? QToolTip::text() : QString(); }
    // A hidden tip fades out first; waits for it, bounded.
    static bool tipGone() {
        // qWaitFor keeps processing events, which the fade needs to go on. It returns false when
        // the tip is still there after 5 seconds.
        return QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000);
    }

public:
    // The view under test, as the tests work with it.
    DiagramView view;
};

TEST_F(DiagramViewTest, ShowsTheScrolledPartOfThePicture) {
    widen(5000);
    view.horizontalScrollBar()->setValue(1234);
    const QImage shown = view.viewport()->grab().toImage();
    const QSize size = view.viewport()->size();
    // The reference is drawn from the same scene, starting at the scroll offset, so the test
    // checks which part is shown and not how it is drawn.
    const QImage expected =
        DiagramRenderer::renderRect(view.scene(), PixelRect{1234, 0, size.width(), size.height()});
    // Guards the pixel reads below. A grab is measured in device pixels, so equal sizes also need
    // a device pixel ratio of 1.
    ASSERT_EQ(shown.size(), size);
    for (int y = 0; y < size.height(); y += 7) {
        for (int x = 0; x < size.width(); x += 3) {
            ASSERT_EQ(shown.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(view.visibleRect(), (PixelRect{1234, 0, size.width(), size.height()}));
    // The last scroll position puts the picture's right edge at the viewport's right edge.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 5000 - size.width());
}

TEST_F(DiagramViewTest, OutsideThePictureIsBlack) {
    view.resize(700, 500);
    QApplication::processEvents();
    const QImage shown = view.viewport()->grab().toImage();
    // The points sampled below must lie inside the viewport, whatever the frame and scroll bars
    // take from 700 x 500.
    ASSERT_GE(shown.width(), 600);
    ASSERT_GE(shown.height(), 450);
    // Columns run from 0 to 499 and rows from 0 to 414, so each pair of checks straddles an edge
    // of the picture.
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
    // Viewport column 10 plus the scroll offset 1000; the row has no offset.
    EXPECT_EQ(moved.at(0).at(0).toInt(), 1010);
    EXPECT_EQ(moved.at(0).at(1).toInt(), 20);

    // Pressed on the picture and released left of the viewport: a negative-going position.
    view.horizontalScrollBar()->setValue(0);
    // A drag that starts on the picture keeps reporting after it leaves: the position is not
    // clamped, neither to the viewport nor to the picture's 415 rows.
    mouse(QEvent::MouseButtonPress, {5, 30}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {-40, 500}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {-40, 500}, Qt::LeftButton, Qt::NoButton);
    // The press and the release add no move of their own: one move from before and one from the
    // drag.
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
    // The popup is open although the release has already returned, so showing it must not block.
    // It is hidden again before the test ends.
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
    // Where the press falls decides: this one is on the black area, so the move and the release
    // that follow are not reported although they are over the picture.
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
    // The position follows neither the viewport's height nor the scroll offset: it is the same
    // again below, after a new diagram and a scroll of 700.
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
    // Setting a diagram drops the marks. The new line passes column 40 at about y 31 (25 + 91 * 40
    // / 600), so row 50 shows plain background again.
    widen(600);
    EXPECT_EQ(view.viewport()->grab().toImage().pixel(40, 50), backgroundPixel(40, 50));
}

TEST_F(DiagramViewTest, WidthBeyondTheScrollBarsIsClippedAndReported) {
    QSignalSpy limited(&view, &DiagramView::widthLimited);
    // Beyond the range of int, in which scroll bars count. The signal carries the width asked for
    // and the width granted.
    widen(3'000'000'000);
    ASSERT_EQ(limited.count(), 1);
    EXPECT_EQ(limited.at(0).at(0).toLongLong(), 3'000'000'000);
    EXPECT_EQ(limited.at(0).at(1).toLongLong(), DiagramView::kMaxScrollWidth);
    EXPECT_TRUE(view.widthClipped());
    const int width = view.viewport()->width();
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), DiagramView::kMaxScrollWidth - width);

    // The far end of the clipped range must still show the right part of the picture, which tests
    // the offsets at their largest.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    const QImage shown = view.viewport()->grab().toImage();
    const QImage expected = DiagramRenderer::renderRect(
        view.scene(), PixelRect{DiagramView::kMaxScrollWidth - width, 0, width, 100});
    for (int x = 0; x < width; x += 5) {
        ASSERT_EQ(shown.pixel(x, 60), expected.pixel(x, 60)) << x;
    }

    widen(900);
    // A width that fits clears the flag and emits nothing, so the count stays at the one signal
    // from before.
    EXPECT_FALSE(view.widthClipped());
    EXPECT_EQ(limited.count(), 1);
}

TEST_F(DiagramViewTest, WheelAndKeysMoveAcrossADrawnDiagram) {
    widen(5000);
    // A page is the viewport's actual width, which depends on the frame and scroll bar of the
    // style, so the expected positions are computed from it.
    const std::int64_t page = view.viewport()->width();
    const std::int64_t end = 5000 - page;
    // A notch of 120 moves one division, 100 pixels, and a part of it in proportion: -60 goes from
    // 1000 to 1050. Moves that would leave the range stop at its ends: two notches back from 100
    // give 0.
    const struct {
        const char* name;
        std::function<void()> act;
        std::int64_t from;
        std::int64_t to;
    } cases[] = {
        {"a notch towards the user: a division on", [&] { wheel(-120); }, 1000, 1100},
        {"a notch away: a division back", [&] { wheel(120); }, 1000, 900},
        {"part of a notch: that part of a division", [&] { wheel(-60); }, 1000, 1050},
        {"Shift: a page a notch", [&] { wheel(-120, Qt::ShiftModifier); }, 1000, 1000 + page},
        {"not before the start", [&] { wheel(240); }, 100, 0},
        {"Right", [&] { QTest::keyClick(&view, Qt::Key_Right); }, 1000, 1100},
        {"Left", [&] { QTest::keyClick(&view, Qt::Key_Left); }, 1000, 900},
        {"Page Down", [&] { QTest::keyClick(&view, Qt::Key_PageDown); }, 1000, 1000 + page},
        {"Page Up", [&] { QTest::keyClick(&view, Qt::Key_PageUp); }, 1000, 1000 - page},
        {"Home", [&] { QTest::keyClick(&view, Qt::Key_Home); }, 1000, 0},
        {"End", [&] { QTest::keyClick(&view, Qt::Key_End); }, 1000, end},
        {"not past the end", [&] { QTest::keyClick(&view, Qt::Key_Right); }, end - 30, end},
    };
    QSignalSpy zoom(&view, &DiagramView::zoomRequested);
    for (const auto& c : cases) {
        // Each case sets its own start, so none depends on the one before it.
        view.setScrollX(c.from);
        c.act();
        EXPECT_EQ(view.scrollX(), c.to) << c.name;
    }
    // Without Ctrl, none of these may ask for a zoom.
    EXPECT_EQ(zoom.count(), 0);
}

TEST_F(DiagramViewTest, CtrlWheelAndPlusMinusAskForZoomSteps) {
    widen(5000);
    QSignalSpy zoom(&view, &DiagramView::zoomRequested);
    // Returns the requests since the last call as (steps, viewport column) and empties the spy, so
    // each check sees only its own.
    const auto steps = [&] {
        std::vector<std::pair<int, int>> asked;
        for (const QList<QVariant>& args : zoom) {
            asked.emplace_back(args.at(0).toInt(), args.at(1).toInt());
        }
        zoom.clear();
        return asked;
    };
    using Steps = std::vector<std::pair<int, int>>;

    view.setScrollX(700);
    wheel(120, Qt::ControlModifier, 75);
    wheel(-240, Qt::ControlModifier, 80);
    // Two notches in one event make one request of -2, and the column is the pointer's in the
    // viewport, without the scroll offset.
    EXPECT_EQ(steps(), (Steps{{1, 75}, {-2, 80}}));
    EXPECT_EQ(view.scrollX(), 700); // the panel redraws and places the view

    // A fine-grained wheel: a step once a whole notch has turned.
    wheel(50, Qt::ControlModifier);
    EXPECT_EQ(steps(), Steps{});
    // 50 + 70 completes the 120 of a notch. The request carries the column of the event that
    // completed it, 31, not the 30 of the first.
    wheel(70, Qt::ControlModifier, 31);
    EXPECT_EQ(steps(), (Steps{{1, 31}}));

    // A key has no pointer position, so the zoom is centred on the viewport. The equals key counts
    // as plus.
    const int centre = view.viewport()->width() / 2;
    for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Equal, Qt::Key_Minus}) {
        QTest::keyClick(&view, key);
    }
    EXPECT_EQ(steps(), (Steps{{1, centre}, {1, centre}, {-1, centre}}));
}

TEST_F(DiagramViewTest, BeforeADrawingWheelAndKeysDoNothing) {
    view.resize(300, 300); // the 500-wide background could scroll
    QApplication::processEvents();
    // There must be room to scroll, or the zero offset checked below would prove nothing.
    ASSERT_GT(view.maxScrollX(), 0);
    QSignalSpy zoom(&view, &DiagramView::zoomRequested);
    wheel(-120);
    wheel(120, Qt::ControlModifier);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Plus}) {
        QTest::keyClick(&view, key);
    }
    EXPECT_EQ(view.scrollX(), 0);
    EXPECT_EQ(zoom.count(), 0);

    // A background loaded again takes the drawing away.
    widen(5000);
    // End would have moved the view a moment ago; with the diagram gone it must leave it at 0.
    view.setBackground(makeBackground());
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.scrollX(), 0);
}

TEST_F(DiagramViewTest, APointerAtRestShowsTheTipOfItsPicturePixel) {
    widen(5000);
    view.setScrollX(1000);
    // The callback gets picture positions and gives no text from row 100 down, so one function
    // serves both outcomes.
    view.setPointerTip(
        [](int x, int y) { return y < 100 ? QStringLiteral("%1,%2").arg(x).arg(y) : QString(); });
    restAt({10, 20});
    EXPECT_EQ(tip(), QStringLiteral("1010,20"));
    restAt({10, 200});
    EXPECT_TRUE(tipGone()); // no text, no tip
    // Makes the viewport taller than the 415 rows of the picture, so that row 450 exists and lies
    // below it.
    view.resize(420, 500);
    QApplication::processEvents();
    // Brings a tip up again, so that the last check has one to see disappear.
    restAt({10, 20});
    EXPECT_EQ(tip(), QStringLiteral("1010,20"));
    restAt({10, 450});
    EXPECT_TRUE(tipGone()); // below the picture
}

} // namespace
} // namespace display
