// A mark's name and note, a measurement kept as marks, the "Marcas" window and the tip over a
// mark.
#include "reports/marks_report.h"
#include "tests/app/marked_window.h"
#include "tests/support/when_modal.h"
#include "ui/report_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace marks_test;

// "Editar marca…" (F2) over column x, the dialog answered with name and note.
bool editAt(MarkedWindow& m, std::int64_t x, const QString& name, const QString& note) {
    WhenModal user([&](QWidget& dialog) {
        child<QLineEdit>(dialog, "nameField").setText(name);
        child<QPlainTextEdit>(dialog, "noteField").setPlainText(note);
        child<QPushButton>(dialog, "acceptButton").click();
    });
    m.keyAt(x, Qt::Key_F2);
    return user.acted();
}

TEST(MarkEditingWindow, ANameAndANoteAreKeptAndUndoneAndABadNameIsRefused) {
    MarkedWindow m;
    ASSERT_TRUE(m.active);
    m.keyAt(2300, Qt::Key_M);
    ASSERT_TRUE(editAt(m, 2300, QStringLiteral("ISR tardía"),
                       QStringLiteral("tras el SOF de USB\nsegunda \"línea\"")));
    EXPECT_EQ(
        m.w.document().marks(),
        (capture::CaptureMarks{{5750, "ISR tardía", "tras el SOF de USB\nsegunda \"línea\""}}));
    EXPECT_EQ(m.action("undoAction").text(), QStringLiteral("Deshacer editar marca"));

    // An empty name is refused with its reason; the mark stays as it was.
    ASSERT_TRUE(editAt(m, 2300, QString(), QStringLiteral("x")));
    ASSERT_EQ(m.fx.dialogs().errors.size(), 1);
    EXPECT_TRUE(m.fx.dialogs().errors[0].contains(QStringLiteral("no tiene nombre")));
    EXPECT_EQ(m.w.document().marks()[0].name, "ISR tardía");

    m.action("undoAction").trigger();
    EXPECT_EQ(m.w.document().marks(), (capture::CaptureMarks{{5750, "M1", ""}}));
}

TEST(MarkEditingWindow, AMeasurementIsKeptAsTwoMarksSnappedToItsEdges) {
    MarkedWindow m;
    ASSERT_TRUE(m.active);
    const auto at = [&](std::int64_t x) {
        return QPoint(static_cast<int>(x - m.view().scrollX()), kQuietRow);
    };
    // Before a measurement there is nothing to keep.
    m.action("keepMeasureAction").trigger();
    EXPECT_TRUE(m.w.document().marks().empty());
    click(m.w, "measureButton");
    QTest::mouseClick(m.view().viewport(), Qt::LeftButton, {}, at(2002));
    QTest::mouseClick(m.view().viewport(), Qt::LeftButton, {}, at(2300));
    m.action("keepMeasureAction").trigger();
    EXPECT_EQ(m.markTicks(), (std::vector<std::int64_t>{5000, 5750}));
    const capture::CaptureMarks& marks = m.w.document().marks();
    EXPECT_EQ(reports::markDistanceText(marks[0], marks[1]), "Δt desde M1: 150 µs, 1/Δt 6.667 kHz");
    // One step undoes both.
    m.action("undoAction").trigger();
    EXPECT_TRUE(m.w.document().marks().empty());
}

TEST(MarksReportWindow, ListsTheMarksAndALineLeadsToItsMarkAndF3WalksThem) {
    MarkedWindow m;
    m.keyAt(2300, Qt::Key_M);
    m.keyAt(12000, Qt::Key_M); // snapped to the second rise, out of view
    m.action("marksAction").trigger();
    ui::ReportWindow& window = *m.w.marksReportWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(listedLines(window).join('\n').toStdString(),
              "Marcas: 2\n"
              "M1                    1150 µs\n"
              "M2                    6000 µs  Δt desde M1: 4850 µs, 1/Δt 206.2 Hz");
    // A new mark is listed at once.
    m.w.document().setMarks({{5750, "M1", ""}});
    EXPECT_EQ(listedLines(window).size(), 2);
    m.w.document().setMarks({{5750, "M1", ""}, {30000, "M2", ""}});

    emit window.lineChosen(2);
    const display::PixelRect shown = m.view().visibleRect();
    EXPECT_TRUE(shown.x <= 12000 && 12000 < shown.right()) << shown.x;
    QTest::keyClick(&window, Qt::Key_F3);
    const display::PixelRect next = m.view().visibleRect();
    EXPECT_TRUE(next.x <= 2300 && 2300 < next.right()) << next.x;
    // Two lines selected: Δt and 1/Δt between their marks; one alone, nothing.
    window.findChild<QListWidget*>()->item(1)->setSelected(true);
    EXPECT_EQ(window.statusText(), QString());
    window.findChild<QListWidget*>()->item(2)->setSelected(true);
    EXPECT_EQ(window.statusText(), QStringLiteral("De M1 a M2: Δt 4850 µs, 1/Δt 206.2 Hz"));
    // The heading leads nowhere.
    emit window.lineChosen(0);
    EXPECT_EQ(m.view().visibleRect(), next);
    // The keys follow the marks as they change, and walk none once they are gone.
    m.w.document().setMarks({{5750, "M1", ""}});
    EXPECT_TRUE(m.action("nextPlaceAction").isEnabled());
    m.w.document().setMarks({});
    EXPECT_FALSE(m.action("nextPlaceAction").isEnabled());
}

TEST(MarksReportWindow, TheTipOverAMarkNamesItAndTheDistanceFromTheOneBefore) {
    MarkedWindow m;
    ASSERT_TRUE(m.active);
    m.w.document().setMarks({{5000, "M1", ""}, {5750, "M2", "nota"}});
    const QString tip =
        restAt(m.view().viewport(), QPoint(static_cast<int>(2300 - m.view().scrollX()), kQuietRow));
    EXPECT_TRUE(
        tip.startsWith(QStringLiteral("M2: 1150 µs\nnota\nΔt desde M1: 150 µs, 1/Δt 6.667 kHz")))
        << tip.toStdString();
}

} // namespace
