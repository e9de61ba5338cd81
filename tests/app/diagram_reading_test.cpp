// Reading the drawn diagram: the pulse under a resting pointer, zooming and moving around it.
#include "app/diagram_panel.h"
#include "app/main_window.h"
#include "display/readouts.h"
#include "display/scale_table.h"
#include "display/ui/diagram_view.h"
#include "tests/app/probe_window.h"
#include "tests/app/window_controls.h"
#include "tests/support/bin_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr int kOneMs = 4; // "1 mS": 10 us per pixel

// A window that has downloaded the virtual probe's demo capture and drawn it at "1 mS". It is
// the active window, as tips and focus need.
struct DrawnDemo : ProbeWindow {
    DrawnDemo() {
        click("connectButton");
        click("downloadButton");
        scaleList().setCurrentIndex(kOneMs);
        click("redrawButton");
        // The download showed the values window over it.
        w->activateWindow();
        active = QTest::qWaitForWindowActive(w.get());
    }

    bool active = false;

    QComboBox& scaleList() const { return child<QComboBox>(*w, "scaleList"); }
    display::DiagramView& view() const { return child<display::DiagramView>(*w, "diagramView"); }
    QWidget* viewport() const { return view().viewport(); }

    // The text of the tip that comes up when the real pointer rests at this viewport position.
    QString restAt(QPoint at, int waitMs = 10000) const { return ::restAt(viewport(), at, waitMs); }

    void ctrlWheel(int notches, int x) const {
        const QPointF at(x, 70);
        QWheelEvent event(at, viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &event);
    }

    // The time in microseconds of viewport column x at the selected scale.
    double timeAt(int x) const {
        return static_cast<double>(view().scrollX() + x) * diagramPanel(*w).usPerPixel();
    }
};

// Channel 1 of the demo is a 100 Hz square wave, 5 ms high and 5 ms low, its first rise at 1 ms.
TEST(DiagramReading, APointerRestingOnAPulseReadsItsFigures) {
    DrawnDemo p;
    ASSERT_TRUE(p.active);
    ASSERT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join("\n").toStdString();
    const QString firstPulse = QStringLiteral("Canal1: nivel alto, de 1 ms a 6 ms\n"
                                              "alto 5 ms, bajo 5 ms\n"
                                              "periodo 10 ms, 100 Hz, ciclo de trabajo 50 %");
    EXPECT_EQ(p.restAt({300, 70}), firstPulse); // 3 ms, in channel 1's band

    // A scale chosen but not drawn changes neither the picture nor what it reads.
    p.scaleList().setCurrentIndex(0);
    EXPECT_EQ(p.restAt({301, 71}), firstPulse);

    // Channel 3 lies idle high until its first burst at 100 ms.
    EXPECT_EQ(p.restAt({300, 320}), QStringLiteral("Canal3: nivel alto, hasta 100 ms\n"
                                                   "periodo incompleto: inicio de la captura"));
}

TEST(DiagramReading, TheTipReadsThePictureWhenARedrawStops) {
    DrawnDemo p;
    const QString firstPulse = QStringLiteral("Canal1: nivel alto, de 1 ms a 6 ms");
    const auto firstLine = [&](int waitMs) {
        return p.restAt({300, 70}, waitMs).section(QLatin1Char('\n'), 0, 0);
    };

    // The scale strip is read first: its loss stops the redraw before the picture changes.
    p.fx.removeImage("IMG_ESCALA.bmp");
    p.click("redrawButton");
    EXPECT_EQ(p.fx.dialogs().errors.size(), 1);
    EXPECT_EQ(firstLine(10000), firstPulse);

    // The tile is read after the background: its loss leaves the bare background, nothing to
    // read or to zoom.
    std::filesystem::copy_file(std::filesystem::path(binFolder()) / "images" / "IMG_ESCALA.bmp",
                               p.fx.folder() / "images" / "IMG_ESCALA.bmp");
    p.fx.removeImage("IMG_SECCION.bmp");
    p.click("redrawButton");
    EXPECT_EQ(p.fx.dialogs().errors.size(), 2);
    // A tip that should not come up is waited for a little longer than the tip delay.
    EXPECT_EQ(firstLine(1500), QString());
    const qsizetype logged = p.log().size();
    p.ctrlWheel(1, 300);
    EXPECT_EQ(p.scaleList().currentIndex(), kOneMs);
    EXPECT_EQ(p.log().size(), logged);
}

TEST(DiagramReading, CtrlWheelZoomsAroundThePointerAsRedibujarDraws) {
    DrawnDemo p;
    p.view().setScrollX(2000); // columns 2000.. are 20 ms on
    const int x = 150;
    const double before = p.timeAt(x);

    p.ctrlWheel(1, x); // in: "500 uS"
    EXPECT_EQ(p.scaleList().currentIndex(), kOneMs - 1);
    EXPECT_EQ(diagramPanel(*p.w).usPerPixel(), 5);
    EXPECT_TRUE(p.log().last().endsWith(" > Redibujar a escala t/Div.=500 uS  uS x Pixel =5"))
        << p.log().last().toStdString();
    EXPECT_NEAR(p.timeAt(x), before, 2.5);

    p.ctrlWheel(-3, x); // out three scales: "5 mS"
    EXPECT_EQ(p.scaleList().currentIndex(), kOneMs + 2);
    EXPECT_TRUE(p.log().last().endsWith("t/Div.=5 mS  uS x Pixel =50"));
    EXPECT_NEAR(p.timeAt(x), before, 25);

    // The pointer's readouts and the tip read the new picture.
    EXPECT_EQ(p.restAt({x, 70}).section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("Canal1: nivel alto, de 21 ms a 26 ms"));
}

// The wheel moves the picture under a pointer that stays: the readouts tell the time under the
// pointer at once, not at its next move.
TEST(DiagramReading, AfterTheWheelTheReadoutsTellTheTimeUnderThePointer) {
    DrawnDemo p;
    p.view().setScrollX(2000);
    const int x = 150;
    const auto readsPointer = [&] {
        const double usPerPixel = diagramPanel(*p.w).usPerPixel();
        const std::int64_t column = p.view().scrollX() + x;
        EXPECT_EQ(child<QLineEdit>(*p.w, "microsecondsField").text().toStdString(),
                  display::microsecondsText(column, usPerPixel));
        EXPECT_EQ(child<QLineEdit>(*p.w, "millisecondsField").text().toStdString(),
                  display::millisecondsText(column, usPerPixel));
    };
    p.ctrlWheel(1, x);
    ASSERT_EQ(p.scaleList().currentIndex(), kOneMs - 1);
    readsPointer();
    p.ctrlWheel(-3, x);
    ASSERT_EQ(p.scaleList().currentIndex(), kOneMs + 2);
    readsPointer();
    // A plain turn scrolls a division.
    const std::int64_t scrolled = p.view().scrollX();
    const QPointF at(x, 70);
    QWheelEvent turn(at, p.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(p.viewport(), &turn);
    ASSERT_NE(p.view().scrollX(), scrolled);
    readsPointer();
}

TEST(DiagramReading, KeysMoveTheFocusedDiagramAndZoomAroundItsCentre) {
    DrawnDemo p;
    QTest::mouseClick(p.viewport(), Qt::LeftButton, Qt::NoModifier, {40, 300});
    ASSERT_TRUE(p.view().hasFocus());
    const int width = p.viewport()->width();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(p.view().scrollX(), p.view().maxScrollX());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(p.view().scrollX(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(p.view().scrollX(), 100 + width);

    // Each step keeps the centre's time to half a pixel of the new scale.
    const double centre = p.timeAt(width / 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus);
    EXPECT_EQ(p.scaleList().currentIndex(), kOneMs + 1);
    const double zoomedOut = p.timeAt(width / 2);
    EXPECT_NEAR(zoomedOut, centre, 10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus);
    EXPECT_EQ(p.scaleList().currentIndex(), kOneMs);
    EXPECT_NEAR(p.timeAt(width / 2), zoomedOut, 5);
}

TEST(DiagramReading, BeforeARedrawNothingZoomsOrReads) {
    ProbeWindow p;
    p.click("connectButton");
    p.click("downloadButton");
    auto& view = child<display::DiagramView>(*p.w, "diagramView");
    const int scale = child<QComboBox>(*p.w, "scaleList").currentIndex();
    const int logged = static_cast<int>(p.log().size());
    const QPointF at(100, 70);
    QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
    QTest::keyClick(&view, Qt::Key_Plus);
    EXPECT_EQ(child<QComboBox>(*p.w, "scaleList").currentIndex(), scale);
    EXPECT_EQ(p.log().size(), logged);

    QTest::mouseMove(view.viewport(), {300, 70});
    EXPECT_FALSE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 1500));
}

} // namespace
