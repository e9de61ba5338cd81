// Marks on the diagram: put, dragged, removed, undone and redone; the trim undone; the question
// on closing; marks saved and read back with the capture.
#include "app/main_window.h"
#include "capture/capture_file.h"
#include "display/diagram_renderer.h"
#include "display/ui/diagram_view.h"
#include "display/user_marks.h"
#include "reports/ui/values_window.h"
#include "tests/app/marked_window.h"
#include "tests/app/window_controls.h"
#include "tests/support/temp_dir.h"
#include "tests/support/when_modal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace marks_test;

using Answer = ui::Dialogs::SaveAnswer;

// Makes four edits, two puts, a drag and a removal, then walks the history back and forth. After
// the steps that move or remove a mark, both the document's ticks and the pixels are checked,
// since a mark can change in one and stay behind in the other.
TEST(MarksWindow, PutSnapDragRemoveUndoAndRedoOnTheDocumentAndThePixels) {
    MarkedWindow m;
    // The keys below need an active window. Without one the later checks would fail for a reason
    // that has nothing to do with marks, so the test stops here.
    ASSERT_TRUE(m.active);
    // Three columns from the rise at column 2000: the mark snaps to its exact tick.
    m.keyAt(2003, Qt::Key_M);
    // Must stop the test when it fails, because the next line reads the first mark.
    ASSERT_EQ(m.w.document().marks().size(), 1U);
    EXPECT_EQ(m.w.document().marks()[0], (capture::CaptureMark{5000, "M1", ""}));
    EXPECT_TRUE(m.lineAt(2000));
    // Far from any edge: the tick of the column itself, 2300 x 2.5.
    m.keyAt(2300, Qt::Key_M);
    EXPECT_EQ(m.markTicks(), (std::vector<std::int64_t>{5000, 5750}));
    EXPECT_EQ(m.w.document().marks()[1].name, "M2");
    EXPECT_TRUE(m.w.document().marksUnsaved());

    // The mark at column 2000 lands on 2400 x 2.5 = 6000 ticks. The list is in tick order, so M1
    // now comes after M2 and is found at index 1 with its name unchanged.
    m.drag(2000, 2400);
    EXPECT_EQ(m.markTicks(), (std::vector<std::int64_t>{5750, 6000}));
    EXPECT_FALSE(m.lineAt(2000));
    EXPECT_TRUE(m.lineAt(2400));
    EXPECT_EQ(m.w.document().marks()[1].name, "M1");

    // One column beside the mark at 2300, so a removal needs no exact hit. The other mark, 99
    // columns away, stays.
    m.keyAt(2301, Qt::Key_Delete);
    EXPECT_EQ(m.markTicks(), (std::vector<std::int64_t>{6000}));
    EXPECT_FALSE(m.lineAt(2300));

    EXPECT_EQ(m.action("undoAction").text(), QStringLiteral("Deshacer quitar marca"));
    QTest::keyClick(&m.w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m.markTicks(), (std::vector<std::int64_t>{5750, 6000}));
    EXPECT_TRUE(m.lineAt(2300));
    m.action("undoAction").trigger(); // the drag
    EXPECT_EQ(m.markTicks(), (std::vector<std::int64_t>{5000, 5750}));
    EXPECT_TRUE(m.lineAt(2000));
    EXPECT_FALSE(m.lineAt(2400));
    // Redoes the drag alone. The removal, undone before it, is not redone, so both marks are still
    // there.
    QTest::keyClick(&m.w, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(m.markTicks(), (std::vector<std::int64_t>{5750, 6000}));
    EXPECT_TRUE(m.lineAt(2400));
    // Three steps are left to undo after the redo: the drag, the put of M2 and the put of M1.
    m.action("undoAction").trigger();
    m.action("undoAction").trigger();
    m.action("undoAction").trigger();
    EXPECT_TRUE(m.w.document().marks().empty());
    EXPECT_FALSE(m.action("undoAction").isEnabled());
    // Undoing every edit brings the document back to its loaded state, which counts as saved even
    // though marks were put in between.
    EXPECT_FALSE(m.w.document().marksUnsaved());
    EXPECT_FALSE(m.lineAt(2000));
}

TEST(MarksWindow, MActsWhereverTheFocusIsButOnlyWithThePointerOverTheDiagram) {
    MarkedWindow m;
    ASSERT_TRUE(m.active);
    auto& redraw = child<QPushButton>(m.w, "redrawButton");
    // Pixel 500 of a view scrolled to column 1800 is column 2300, which gives the 2300 x 2.5 =
    // 5750 ticks expected below.
    const QPoint at(500, kQuietRow);
    QTest::mouseMove(m.view().viewport(), at + QPoint(0, 1));
    QTest::mouseMove(m.view().viewport(), at);
    // The focus leaves the diagram while the pointer stays over it, so only the pointer's place
    // can make the key act.
    redraw.setFocus();
    QTest::keyClick(&redraw, Qt::Key_M);
    EXPECT_EQ(m.markTicks(), (std::vector<std::int64_t>{5750}));
    // The pointer over a button: the key puts nothing.
    QTest::mouseMove(&redraw, QPoint(5, 5));
    QTest::keyClick(&redraw, Qt::Key_M);
    EXPECT_EQ(m.markTicks(), (std::vector<std::int64_t>{5750}));
}

TEST(MarksWindow, AFullCaptureTakesNoMoreMarksAndSaysSo) {
    MarkedWindow m;
    // Fills the list to its limit in one call instead of by key presses. The marks are all at tick
    // 100, column 40, far from column 2300 where the key is pressed.
    m.w.document().setMarks(capture::CaptureMarks(capture::kMaxMarks, {100, "M", ""}));
    m.keyAt(2300, Qt::Key_M);
    EXPECT_EQ(m.w.document().marks().size(), capture::kMaxMarks);
    ASSERT_EQ(m.fx.dialogs().errors.size(), 1);
    EXPECT_EQ(m.fx.dialogs().errors[0], QStringLiteral("Una captura no admite más de 1000 marcas"));
}

TEST(MarksWindow, TheMarksMenuEntriesAndAReferencesMarksAreNotEdited) {
    MarkedWindow m;
    const QMenu* menu = m.view().popupMenu();
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        entries << action->text();
    }
    EXPECT_TRUE(entries.contains(QStringLiteral("Poner marca")));
    EXPECT_TRUE(entries.contains(QStringLiteral("Quitar marca")));
    // R1 at tick 5750 falls on column 2300, where the key is pressed and the pixel read. The
    // capture itself has no marks, so a removal there could only hit R1.
    m.w.document().setReference(twoPulses(), QStringLiteral("/tmp/r.qcap"), {{5750, "R1", ""}});
    click(m.w, "redrawButton");
    m.keyAt(2300, Qt::Key_Delete); // only the reference's mark is there
    ASSERT_EQ(m.w.document().reference()->marks.size(), 1U);
    // Read directly and not through lineAt, which compares with the color of the current capture's
    // marks. The reference's color shows that R1 is still drawn, and as a reference's mark.
    const QImage pixel = display::DiagramRenderer::renderRect(m.view().scene(), {2300, 320, 1, 1});
    const display::Rgb dim = display::kReferenceMarkColor;
    EXPECT_EQ(pixel.pixel(0, 0), qRgb(dim.r, dim.g, dim.b));
}

TEST(MarksWindow, ATrimIsUndoneRowForRowAndRedone) {
    MarkedWindow m;
    // A copy, because the trim and its undo change the document's channels and the rows are
    // compared afterwards.
    const capture::Channels before = m.w.document().channels();
    // Set up before the click, since the dialog is opened and answered while the click is still
    // being handled.
    WhenModal operatorAnswers([](QWidget& dialog) {
        auto& start = child<QLineEdit>(dialog, "startField");
        start.setText(QStringLiteral("3"));
        child<QLineEdit>(dialog, "endField").setText(QStringLiteral("0"));
        child<QCheckBox>(dialog, "adjustOriginBox").setChecked(false);
        child<QPushButton>(dialog, "runButton").click();
    });
    click(m.w, "trimButton");
    ASSERT_TRUE(operatorAnswers.acted());
    const capture::Channels trimmed = m.w.document().channels();
    // Without this, a trim that changed nothing would let the undo check below pass for no reason.
    ASSERT_NE(trimmed[0].edges, before[0].edges);
    EXPECT_TRUE(m.w.document().source().trimmed);

    m.action("undoAction").trigger();
    // Comparing the file text covers the whole capture as it would be saved, not channel 1's rows
    // alone.
    EXPECT_EQ(capture::captureFileText(m.w.document().channels()),
              capture::captureFileText(before));
    EXPECT_FALSE(m.w.document().source().trimmed);
    m.action("redoAction").trigger();
    EXPECT_EQ(m.w.document().channels()[0].edges, trimmed[0].edges);
    EXPECT_TRUE(m.w.document().source().trimmed);
}

TEST(MarksWindow, ATrimThatMovesTheOriginMovesTheMarksAndItsUndoMovesThemBack) {
    MarkedWindow m;
    // Every table one overflow on (the inactive channels' first rows count too): "Ajustar a
    // minimo Inicio" moves every edge 65536 ticks earlier.
    capture::Channels late = twoPulses();
    // The overflow count comes before the ticks in each pair: {1, 5000} is 65536 + 5000 = 70536,
    // the same tick as the mark given below.
    late[0].edges[0] = {1, 5000, 1, 10000};
    late[0].edges[1] = {1, 30000, 1, 40000};
    late[1].edges[0] = late[2].edges[0] = {1, 100, 1, 200};
    m.w.document().replaceCapture(late, {capture::CaptureSource::Kind::File, m.path()},
                                  {{65536 + 5000, "M1", "en el flanco"}});
    WhenModal operatorAnswers([](QWidget& dialog) {
        // Zero at both ends drops no rows, so the shift of the origin is the only change to undo.
        child<QLineEdit>(dialog, "startField").setText(QStringLiteral("0"));
        child<QLineEdit>(dialog, "endField").setText(QStringLiteral("0"));
        child<QCheckBox>(dialog, "adjustOriginBox").setChecked(true);
        child<QPushButton>(dialog, "runButton").click();
    });
    click(m.w, "trimButton");
    ASSERT_TRUE(operatorAnswers.acted());
    EXPECT_EQ(m.w.document().channels()[0].edges[0], (capture::EdgePair{0, 5000, 0, 10000}));
    // 70536 - 65536 = 5000: the mark moves as far as the edges do and stays on the rise it was put
    // on.
    EXPECT_EQ(m.markTicks(), (std::vector<std::int64_t>{5000}));
    m.action("undoAction").trigger();
    EXPECT_EQ(m.w.document().channels()[0].edges[0], late[0].edges[0]);
    EXPECT_EQ(m.markTicks(), (std::vector<std::int64_t>{65536 + 5000}));
    // The capture came in with this mark, so undoing the trim returns to a state with nothing to
    // save.
    EXPECT_FALSE(m.w.document().marksUnsaved());
}

TEST(MarksWindow, ClosingAsksOnlyWhileMarksAreUnsaved) {
    // None queues no file answer, which stands for a cancelled file dialog. The other two queue a
    // path that can be written and one that cannot.
    enum class Chosen { None, File, FileInAMissingFolder };
    const struct {
        const char* name;
        bool putMark;
        Answer answer;
        Chosen chosen; // in the save dialog Guardar opens
        bool asked;
        bool closed;
    } cases[] = {
        {"no mark put", false, Answer::Cancel, Chosen::None, false, true},
        {"a mark, Cancelar", true, Answer::Cancel, Chosen::None, true, false},
        {"a mark, Descartar", true, Answer::Discard, Chosen::None, true, true},
        {"a mark, Guardar with the file dialog cancelled", true, Answer::Save, Chosen::None, true,
         false},
        {"a mark, Guardar into a file", true, Answer::Save, Chosen::File, true, true},
        // The save fails with its error shown: the window stays, the marks with it.
        {"a mark, Guardar into a folder that is not there", true, Answer::Save,
         Chosen::FileInAMissingFolder, true, false},
    };
    // Each case gets a window of its own, so questions, errors and files of one case are not
    // counted in the next.
    for (const auto& c : cases) {
        MarkedWindow m;
        if (c.putMark) {
            m.keyAt(2300, Qt::Key_M);
        }
        // The folder is never created, so the file cannot be opened for writing and the save has
        // to fail.
        const QString missing = QString::fromStdString(m.dir.file("no-such-folder")) + "/c.qcap";
        if (c.chosen != Chosen::None) {
            m.fx.dialogs().fileAnswers << (c.chosen == Chosen::File ? m.path() : missing);
        }
        m.fx.dialogs().saveAnswer = c.answer;
        m.w.close();
        EXPECT_EQ(m.fx.dialogs().saveQuestions,
                  c.asked ? QStringList{"¿Guardar las marcas de la captura?"} : QStringList{})
            << c.name;
        EXPECT_EQ(m.w.isVisible(), !c.closed) << c.name;
        // The window names this path as its source but never wrote it, so the file exists only if
        // Guardar saved it.
        EXPECT_EQ(QFile::exists(m.path()), c.chosen == Chosen::File) << c.name;
        EXPECT_EQ(m.fx.dialogs().errors.size(), c.chosen == Chosen::FileInAMissingFolder ? 1 : 0)
            << c.name;
        // Descartar closes the window without marking anything as saved, so the marks still count
        // as unsaved there. Only a completed save clears that.
        EXPECT_EQ(m.w.document().marksUnsaved(), c.putMark && c.chosen != Chosen::File) << c.name;
    }
}

TEST(MarksWindow, ADownloadOrATrimAloneClosesWithoutAQuestion) {
    MarkedWindow m;
    m.keyAt(2300, Qt::Key_M);
    // A new capture: its marks are none, the old history is gone.
    m.w.document().replaceEdgeTables(capture::edgeTablesOf(twoPulses()),
                                     {capture::CaptureSource::Kind::Probe, {}});
    // The mark was put by key, yet replacing the tables goes straight to the document and drops
    // it. The question belongs to the window's buttons, so none is asked here.
    EXPECT_TRUE(m.w.document().marks().empty());
    EXPECT_FALSE(m.action("undoAction").isEnabled());
    // The trim changes the capture but leaves it without marks, and only unsaved marks make
    // closing ask.
    m.w.document().replaceWithTrimmed(capture::edgeTablesOf(twoPulses()));
    m.w.close();
    EXPECT_TRUE(m.fx.dialogs().saveQuestions.isEmpty());
    EXPECT_FALSE(m.w.isVisible());
}

TEST(MarksWindow, RecuperarOverUnsavedMarksAsksFirst) {
    const struct {
        const char* name;
        Answer answer;
        bool loaded;
    } cases[] = {
        {"Cancelar: the capture and its mark stay", Answer::Cancel, false},
        {"Descartar: the file is read", Answer::Discard, true},
    };
    for (const auto& c : cases) {
        MarkedWindow m;
        const QString other = QString::fromStdString(m.dir.file("otra.qcap"));
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file holds an empty capture with no marks, so an empty mark list afterwards shows
        // that it was read.
        file.write(QByteArray::fromStdString(capture::captureFileText(capture::Channels{})));
        file.close();
        m.keyAt(2300, Qt::Key_M);
        m.fx.dialogs().saveAnswer = c.answer;
        // Queued in both cases, so that after Cancelar it is the answer, not the lack of a file,
        // that keeps the capture.
        m.fx.dialogs().fileAnswers << other;
        click(m.w, "loadButton");
        EXPECT_EQ(m.fx.dialogs().saveQuestions.size(), 1) << c.name;
        // The window starts with another path as its source, so the two are equal only once this
        // file has been loaded.
        EXPECT_EQ(m.w.document().source().filePath == other, c.loaded) << c.name;
        EXPECT_EQ(m.w.document().marks().empty(), c.loaded) << c.name;
    }
}

TEST(MarksWindow, GuardarKeepsTheMarksAndRecuperarGivesThemBackWithANewHistory) {
    MarkedWindow m;
    m.keyAt(2300, Qt::Key_M);
    m.fx.dialogs().fileAnswers << m.path();
    click(m.w, "saveButton");
    EXPECT_FALSE(m.w.document().marksUnsaved());
    QFile file(m.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("quonstrel-capture 2\n"));
    // The mark's tick comes first, then its name and its note in quotes, the note empty here. The
    // mark lines stand last, right before the end line.
    EXPECT_TRUE(text.contains("\nmark 5750 \"M1\" \"\"\nend\n"));

    // A mark put since: reading the file asks first, and Descartar lets it go.
    m.keyAt(2000, Qt::Key_M);
    m.fx.dialogs().saveAnswer = Answer::Discard;
    m.fx.dialogs().fileAnswers << m.path();
    click(m.w, "loadButton");
    EXPECT_EQ(m.fx.dialogs().saveQuestions.size(), 1);
    EXPECT_EQ(m.w.document().marks(), (capture::CaptureMarks{{5750, "M1", ""}}));
    EXPECT_FALSE(m.w.document().marksUnsaved());
    EXPECT_FALSE(m.action("undoAction").isEnabled());
    m.w.close();
    // The count is still one, from the load: marks just read from a file are saved, so closing
    // adds no question.
    EXPECT_EQ(m.fx.dialogs().saveQuestions.size(), 1);
    EXPECT_FALSE(m.w.isVisible());
}

} // namespace
