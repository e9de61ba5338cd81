// Comparing with a reference in the window: "Comparar con captura…", the comparison after each
// download, the diagram's marks, "Diferencias", "Quitar referencia" and the settings.
#include "app/log/event_log_window.h"
#include "app/main_window.h"
#include "capture/capture_file.h"
#include "display/place_mark.h"
#include "display/reference_overlay.h"
#include "display/ui/diagram_view.h"
#include "probe/config_reply.h"
#include "probe/value_table.h"
#include "reports/ui/comparison_settings_dialog.h"
#include "reports/ui/signal_map_dialog.h"
#include "reports/ui/values_window.h"
#include "reports/vcd_export.h"
#include "tests/app/probe_window.h"
#include "tests/app/window_controls.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tools/probe-sim/demo_capture.h"
#include "ui/report_window.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An index into "scaleList", not a time.
constexpr int kOneMs = 4; // "1 mS": 10 us per pixel
// Upper limit of a wait; the wait ends as soon as its condition holds.
constexpr int kGiveUpMs = 10000;
// qRgb gives full alpha, as pixel() does for an RGB32 image, so the two can be compared as whole
// values.
const QRgb kRed = qRgb(255, 0, 0);

QAction& entry(const app::MainWindow& w, const char* name) {
    return child<QAction>(w, name);
}

QString messages(const RecordingDialogs& dialogs) {
    return dialogs.errors.join('\n');
}

// A window on a virtual probe whose demo has channel 1's 21st edge, the rise at 101 ms, 300 us
// late, connected, with the demo as it should be in a capture file to compare with.
struct ComparedWindow : ProbeWindow {
    explicit ComparedWindow(const std::vector<std::string>& shifts = {"--shift-edge", "1:21:300"})
        : ProbeWindow(shifts) {
        EXPECT_TRUE(
            writeBytes(golden, QByteArray::fromStdString(capture::captureFileText(demoCapture()))));
        click("connectButton");
    }

    // The answer has to be queued before the action is triggered, because the file dialog is asked
    // for during the trigger.
    void loadReference(const QString& path) {
        fx.dialogs().fileAnswers << path;
        entry(*w, "loadReferenceAction").trigger();
    }
    QStringList differences() const { return listedLines(*w->differencesWindow()); }
    // Counts the log lines that report a comparison, so a test can tell a comparison repeated from
    // one merely still shown.
    qsizetype comparisonsLogged() const {
        return log().filter(QStringLiteral(" > Comparación con la referencia ")).size();
    }
    display::DiagramView& view() const { return child<display::DiagramView>(*w, "diagramView"); }

    // "Redibujar" at "1 mS", then what the viewport shows from column 10050 (100.5 ms) on.
    QImage drawnAt10050() const {
        // Choosing the scale, redrawing and scrolling go in this order: column 10050 means 100.5
        // ms only once the diagram is drawn at 10 us per column. The grab is of the viewport, so
        // image column 0 is diagram column 10050.
        child<QComboBox>(*w, "scaleList").setCurrentIndex(kOneMs);
        click("redrawButton");
        view().setScrollX(10050);
        return view().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Declared before the path below, whose initializer uses it; members are initialized in order
    // of declaration.
    TempDir scratch;
    QString golden = QString::fromStdString(scratch.file("golden.qcap"));
};

// Red pixels in the rows of a channel's ruler, over the image's width.
int redOnRuler(const QImage& image, int channel) {
    // Both end rows count as part of the ruler. Just the exact red of the marks is counted, so 0
    // means the channel has no mark in view.
    const display::RulerRows& ruler = display::kChannelRulers[static_cast<std::size_t>(channel)];
    int red = 0;
    for (int y = ruler.first; y <= ruler.last; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            red += image.pixel(x, y) == kRed ? 1 : 0;
        }
    }
    return red;
}

TEST(ComparisonWindow, AReferenceThenADownloadShowTheMovedEdgeInEveryPlace) {
    ComparedWindow p;
    EXPECT_FALSE(entry(*p.w, "removeReferenceAction").isEnabled());
    EXPECT_FALSE(entry(*p.w, "differencesAction").isEnabled());

    // Before any capture the reference is taken and waits.
    p.loadReference(p.golden);
    ASSERT_TRUE(p.fx.dialogs().errors.isEmpty()) << messages(p.fx.dialogs()).toStdString();
    ASSERT_TRUE(p.w->document().reference());
    EXPECT_EQ(p.w->document().reference()->filePath, p.golden);
    EXPECT_EQ(p.fx.dialogs().fileChoices.back().caption, QStringLiteral("Comparar con captura"));
    EXPECT_TRUE(p.log().last().endsWith(" > Referencia para comparar: " + p.golden))
        << p.log().last().toStdString();
    EXPECT_TRUE(entry(*p.w, "removeReferenceAction").isEnabled());
    EXPECT_FALSE(entry(*p.w, "differencesAction").isEnabled());
    EXPECT_FALSE(p.w->differencesWindow()->isVisible());
    EXPECT_EQ(p.comparisonsLogged(), 0);

    p.click("downloadButton");
    ASSERT_TRUE(p.fx.dialogs().errors.isEmpty()) << messages(p.fx.dialogs()).toStdString();
    const QString verdict =
        QStringLiteral("1 diferencia; la primera, Canal1 a 101000 µs: flanco de subida desplazado");
    EXPECT_TRUE(p.log().last().endsWith(
        " > Comparación con la referencia " + p.golden +
        " (alineación por el mejor ajuste de todos los flancos, tolerancia 0 µs): " + verdict))
        << p.log().last().toStdString();
    EXPECT_EQ(p.messageColour(), QColor(Qt::red));
    EXPECT_TRUE(p.w->valuesWindow()->isVisible());
    EXPECT_TRUE(p.w->differencesWindow()->isVisible());
    EXPECT_TRUE(entry(*p.w, "differencesAction").isEnabled());
    const QStringList lines = p.differences();
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines.mid(0, 4),
              (QStringList{"Referencia: " + p.golden, "Actual: descarga de la sonda",
                           "Alineación por el mejor ajuste de todos los flancos; tolerancia 0 µs",
                           "Desplazamiento: actual = referencia + 0 µs"}));
    EXPECT_TRUE(lines.contains("Resultado: " + verdict));
    // The edge where each capture has it: the reference's rise at 101 ms, the current one 300 us
    // later.
    EXPECT_EQ(lines.last(), QStringLiteral("Canal1          21          21         101000         "
                                           "101300          300  flanco de subida desplazado"));

    // Drawn at "1 mS": the reference's rise at 101 ms is column 10100, the current one 10130;
    // from 10050 on they are the viewport's columns 50 and 80.
    const QImage shown = p.drawnAt10050();
    const display::RulerRows& ruler = display::kChannelRulers[0];
    for (int y = ruler.first; y <= ruler.last; ++y) {
        for (int x = 49; x <= 81; ++x) {
            ASSERT_EQ(shown.pixel(x, y), kRed) << x << "," << y;
        }
        EXPECT_NE(shown.pixel(48, y), kRed) << y;
        EXPECT_NE(shown.pixel(82, y), kRed) << y;
    }
    EXPECT_EQ(redOnRuler(shown, 1), 0);
    EXPECT_EQ(redOnRuler(shown, 2), 0);
    const display::Rgb muted = display::kReferenceColors[0];
    EXPECT_EQ(shown.pixel(50, 70), qRgb(muted.r, muted.g, muted.b));
    EXPECT_EQ(shown.pixel(80, 70), qRgb(0, 255, 255));

    // The pulse tip adds the nearest edge against the reference.
    p.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.w.get()));
    const QString tip = restAt(p.view().viewport(), {80, 70});
    EXPECT_TRUE(tip.endsWith(
        QStringLiteral("\nFlanco 21: Δ 300 µs con la referencia, fuera de la tolerancia")))
        << tip.toStdString();
}

TEST(ComparisonWindow, TheReferenceStaysForEachDownloadUntilRemoved) {
    ComparedWindow p;
    p.loadReference(p.golden);
    p.click("downloadButton");
    const QStringList first = p.differences();
    // Hidden so that the next download has to bring it back by itself.
    p.w->differencesWindow()->hideWithoutStoring();

    p.click("downloadButton");
    // One comparison for each download; loading the reference before any capture made none.
    EXPECT_EQ(p.comparisonsLogged(), 2);
    EXPECT_TRUE(p.w->differencesWindow()->isVisible());
    // The probe sends the same table again, so equal lines also show that the list is replaced and
    // not added to.
    EXPECT_EQ(p.differences(), first);
    // "Diferencias" brings the window back as it was.
    p.w->differencesWindow()->hideWithoutStoring();
    entry(*p.w, "differencesAction").trigger();
    EXPECT_TRUE(p.w->differencesWindow()->isVisible());
    EXPECT_EQ(p.differences(), first);

    entry(*p.w, "removeReferenceAction").trigger();
    EXPECT_TRUE(p.log().last().endsWith(" > Quitada la referencia " + p.golden))
        << p.log().last().toStdString();
    EXPECT_FALSE(p.w->document().reference());
    EXPECT_FALSE(p.w->differencesWindow()->isVisible());
    // The lines are cleared as well as the window hidden, so an old result cannot come back with
    // it.
    EXPECT_TRUE(p.differences().isEmpty());
    EXPECT_FALSE(entry(*p.w, "differencesAction").isEnabled());
    EXPECT_FALSE(entry(*p.w, "removeReferenceAction").isEnabled());

    p.click("downloadButton");
    // Still 2: without a reference this download compares nothing.
    EXPECT_EQ(p.comparisonsLogged(), 2);
    EXPECT_FALSE(p.w->differencesWindow()->isVisible());
    // Redrawn after the removal, which shows that no mark is left over from the comparisons
    // before.
    const QImage shown = p.drawnAt10050();
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(redOnRuler(shown, c), 0) << c;
    }
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()) << messages(p.fx.dialogs()).toStdString();
}

// "Quitar referencia" takes the reference's traces and red ticks off the diagram at once, and
// the Δ off the pulse tip; the current capture's traces stay as drawn.
TEST(ComparisonWindow, RemovingTheReferenceClearsItsMarksWithoutARedraw) {
    ComparedWindow p;
    p.loadReference(p.golden);
    p.click("downloadButton");
    const QImage compared = p.drawnAt10050();
    ASSERT_GT(redOnRuler(compared, 0), 0);
    const display::Rgb muted = display::kReferenceColors[0];
    ASSERT_EQ(compared.pixel(50, 70), qRgb(muted.r, muted.g, muted.b));

    entry(*p.w, "removeReferenceAction").trigger();
    const QImage shown =
        p.view().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(redOnRuler(shown, c), 0) << c;
    }
    EXPECT_NE(shown.pixel(50, 70), qRgb(muted.r, muted.g, muted.b));
    EXPECT_EQ(shown.pixel(80, 70), qRgb(0, 255, 255));
    p.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.w.get()));
    const QString tip = restAt(p.view().viewport(), {80, 70});
    EXPECT_FALSE(tip.isEmpty());
    EXPECT_FALSE(tip.contains(QStringLiteral("referencia"))) << tip.toStdString();
}

// A file that holds no capture is refused with the message "Recuperar" gives, and the reference
// there was stays.
TEST(ComparisonWindow, AFileThatHoldsNoCaptureIsRefusedAsRecuperarRefusesIt) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    w.show();
    TempDir scratch;
    const QByteArray good = QByteArray::fromStdString(capture::captureFileText(demoCapture()));
    const QString goodFile = QString::fromStdString(scratch.file("good.qcap"));
    const QString cutFile = QString::fromStdString(scratch.file("cut.qcap"));
    ASSERT_TRUE(writeBytes(goodFile, good));
    ASSERT_TRUE(writeBytes(cutFile, good.left(good.size() / 2)));

    for (const bool withReference : {false, true}) {
        SCOPED_TRACE(withReference ? "over a reference" : "without one");
        if (withReference) {
            fx.dialogs().fileAnswers << goodFile;
            entry(w, "loadReferenceAction").trigger();
            ASSERT_TRUE(w.document().reference());
        }
        fx.dialogs().errors.clear();
        const QStringList log = listedLines(*w.eventLogWindow());
        fx.dialogs().fileAnswers << cutFile;
        entry(w, "loadReferenceAction").trigger();
        fx.dialogs().fileAnswers << cutFile;
        click(w, "loadButton");
        ASSERT_EQ(fx.dialogs().errors.size(), 2);
        EXPECT_TRUE(fx.dialogs().errors[0].contains(cutFile + ", línea "))
            << fx.dialogs().errors[0].toStdString();
        EXPECT_EQ(fx.dialogs().errors[0], fx.dialogs().errors[1]);
        EXPECT_EQ(w.document().reference().has_value(), withReference);
        if (withReference) {
            EXPECT_EQ(w.document().reference()->filePath, goodFile);
        }
        EXPECT_EQ(listedLines(*w.eventLogWindow()), log);
        EXPECT_FALSE(w.differencesWindow()->isVisible());
    }
}

// Aligned on a channel that has no edges in one of the captures, the comparison would align
// only the other: it is refused with a message that says why, and no list of differences shows.
TEST(ComparisonWindow, AnAlignmentChannelWithNoEdgesIsRefused) {
    AppFixture fx;
    fx.store().writeString("Compare", "Align", "channel 2");
    app::MainWindow w(fx.store());
    w.show();
    TempDir scratch;
    capture::Channels withoutChannel2 = demoCapture();
    withoutChannel2[1].active = false;
    capture::packOptions(withoutChannel2[1]);
    const QString current = QString::fromStdString(scratch.file("current.qcap"));
    const QString reference = QString::fromStdString(scratch.file("reference.qcap"));
    ASSERT_TRUE(
        writeBytes(current, QByteArray::fromStdString(capture::captureFileText(demoCapture()))));
    ASSERT_TRUE(writeBytes(reference,
                           QByteArray::fromStdString(capture::captureFileText(withoutChannel2))));
    fx.dialogs().fileAnswers << current;
    click(w, "loadButton");
    fx.dialogs().fileAnswers << reference;
    entry(w, "loadReferenceAction").trigger();
    ASSERT_EQ(fx.dialogs().errors.size(), 1) << messages(fx.dialogs()).toStdString();
    EXPECT_EQ(fx.dialogs().errors[0],
              QStringLiteral("No se puede alinear por el primer flanco de Canal2: no hay flancos "
                             "de Canal2 en la referencia"));
    EXPECT_FALSE(w.differencesWindow()->isVisible());
    EXPECT_FALSE(entry(w, "differencesAction").isEnabled());
    EXPECT_TRUE(listedLines(*w.eventLogWindow())
                    .filter(QStringLiteral(" > Comparación con la referencia "))
                    .isEmpty());
}

TEST(ComparisonWindow, TheSettingsAreChosenStoredAndUsedAtOnce) {
    ComparedWindow p;
    p.loadReference(p.golden);
    p.click("downloadButton");
    const auto openDialog = [](const app::MainWindow& w) -> reports::ComparisonSettingsDialog& {
        entry(w, "comparisonSettingsAction").trigger();
        return child<reports::ComparisonSettingsDialog>(w, "comparisonSettingsDialog");
    };
    const auto answer = [](const app::MainWindow& w, reports::ComparisonSettingsDialog& dialog,
                           const char* button) {
        click(dialog, button);
        EXPECT_TRUE(QTest::qWaitFor(
            [&w] { return w.findChild<reports::ComparisonSettingsDialog*>() == nullptr; },
            kGiveUpMs));
    };

    reports::ComparisonSettingsDialog& dialog = openDialog(*p.w);
    auto& tolerance = child<QLineEdit>(dialog, "toleranceField");
    auto& alignment = child<QComboBox>(dialog, "alignmentList");
    EXPECT_EQ(tolerance.text(), QStringLiteral("0"));
    EXPECT_EQ(alignment.currentText(), QStringLiteral("Por el mejor ajuste de todos los flancos"));
    for (const char* wrong : {"", "-1", "abc", "0.25", "1,5"}) {
        tolerance.setText(QString::fromLatin1(wrong));
        EXPECT_FALSE(enabled(dialog, "acceptButton")) << wrong;
    }
    tolerance.setText(QStringLiteral("300.5"));
    EXPECT_TRUE(enabled(dialog, "acceptButton"));
    alignment.setCurrentIndex(alignment.findText(QStringLiteral("Por el primer flanco de Canal2")));
    answer(*p.w, dialog, "acceptButton");

    EXPECT_EQ(p.fx.store().readString("Compare", "ToleranceUs", ""), QStringLiteral("300.5"));
    EXPECT_EQ(p.fx.store().readString("Compare", "Alignment", ""), QStringLiteral("channel 2"));
    EXPECT_EQ(p.comparisonsLogged(), 2);
    EXPECT_TRUE(p.log().last().endsWith(
        "(alineación por el primer flanco de Canal2, tolerancia 300.5 µs): ninguna diferencia"))
        << p.log().last().toStdString();
    EXPECT_EQ(p.messageColour(), QColor(Qt::white));
    EXPECT_EQ(p.differences().at(2),
              QStringLiteral("Alineación por el primer flanco de Canal2; tolerancia 300.5 µs"));

    // "Cancelar" changes nothing; the next run starts from the stored settings.
    answer(*p.w, openDialog(*p.w), "cancelButton");
    EXPECT_EQ(p.comparisonsLogged(), 2);
    p.w.reset();
    app::MainWindow again(p.fx.store());
    again.show();
    reports::ComparisonSettingsDialog& reopened = openDialog(again);
    EXPECT_EQ(child<QLineEdit>(reopened, "toleranceField").text(), QStringLiteral("300.5"));
    EXPECT_EQ(child<QComboBox>(reopened, "alignmentList").currentText(),
              QStringLiteral("Por el primer flanco de Canal2"));
    answer(again, reopened, "cancelButton");
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()) << messages(p.fx.dialogs()).toStdString();
}

// Where a line of "Diferencias" puts the diagram: the current capture's edge (its "Actual µs",
// 10 us a column at "1 mS") in the middle of the viewport, marked on its channel's band.
void expectShownAt(const ComparedWindow& p, const QString& line, int channel) {
    const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(fields.size(), 5) << line.toStdString();
    const auto x = static_cast<std::int64_t>(std::llround(fields[4].toDouble() / 10));
    display::DiagramView& view = p.view();
    const std::int64_t width = view.viewport()->width();
    EXPECT_EQ(view.scrollX(), std::clamp<std::int64_t>(x - width / 2, 0, view.maxScrollX()))
        << line.toStdString();
    const QImage shown = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const display::Rgb mark = display::kPlaceMarkColor;
    const int y = display::kChannelLevels[static_cast<std::size_t>(channel)].high - 5;
    for (const std::int64_t column : {x - display::kPlaceMarkGap, x + display::kPlaceMarkGap}) {
        EXPECT_EQ(shown.pixel(static_cast<int>(column - view.scrollX()), y),
                  qRgb(mark.r, mark.g, mark.b))
            << line.toStdString() << " column " << column;
    }
}

// From a line of "Diferencias" to its edge in the diagram, and from one difference to the next
// with F3 and Shift+F3, wrapping at the ends; the diagram is drawn when it was not.
TEST(ComparisonWindow, ALineOrF3LeadsToTheEdgeInTheDiagram) {
    ComparedWindow p({"--shift-edge", "1:21:300", "--shift-edge", "2:30:-500"});
    QAction& next = entry(*p.w, "nextPlaceAction");
    QAction& previous = entry(*p.w, "previousPlaceAction");
    EXPECT_EQ(next.shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(previous.shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    EXPECT_FALSE(next.isEnabled());
    p.loadReference(p.golden);
    child<QComboBox>(*p.w, "scaleList").setCurrentIndex(kOneMs);
    p.click("downloadButton");
    ASSERT_TRUE(p.fx.dialogs().errors.isEmpty()) << messages(p.fx.dialogs()).toStdString();
    EXPECT_TRUE(next.isEnabled());
    EXPECT_TRUE(previous.isEnabled());
    const QStringList lines = p.differences();
    ASSERT_GE(lines.size(), 2);
    const qsizetype channel1Row = lines.size() - 2;
    const qsizetype channel2Row = lines.size() - 1;
    ASSERT_TRUE(lines[channel1Row].startsWith(QStringLiteral("Canal1 ")))
        << lines.join('\n').toStdString();
    ASSERT_TRUE(lines[channel2Row].startsWith(QStringLiteral("Canal2 ")))
        << lines.join('\n').toStdString();

    // The second line chosen (made the current one, by a click or the arrow keys): drawn,
    // scrolled and marked, though nothing was drawn before.
    auto& list = child<QListWidget>(*p.w->differencesWindow(), "lineList");
    list.setCurrentRow(static_cast<int>(channel2Row));
    ASSERT_TRUE(p.view().scene().drawn());
    expectShownAt(p, lines[channel2Row], 1);
    // Enter on the current line shows it again once the view has moved away.
    p.view().setScrollX(0);
    QTest::keyClick(&list, Qt::Key_Return);
    expectShownAt(p, lines[channel2Row], 1);

    // F3 goes on from there, past the end to the first difference; Shift+F3 back.
    next.trigger();
    EXPECT_EQ(list.currentRow(), channel1Row);
    expectShownAt(p, lines[channel1Row], 0);
    previous.trigger();
    EXPECT_EQ(list.currentRow(), channel2Row);
    expectShownAt(p, lines[channel2Row], 1);

    // Enter on a line that is no difference (the verdict) leaves the view alone.
    const std::int64_t before = p.view().scrollX();
    list.setCurrentRow(3);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(p.view().scrollX(), before);
    // Enter on the first difference's line leads to it (a double-click activates a line as
    // Enter does).
    list.setCurrentRow(static_cast<int>(channel1Row));
    QTest::keyClick(&list, Qt::Key_Enter);
    expectShownAt(p, lines[channel1Row], 0);

    // F3 is a key of "Diferencias" too, where the lines are read.
    p.w->differencesWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.w->differencesWindow()));
    const int row = list.currentRow();
    QTest::keyClick(&list, Qt::Key_F3);
    EXPECT_NE(list.currentRow(), row);
    QTest::keyClick(&list, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(list.currentRow(), row);

    // A new download's difference is shown on a new drawing, once; the drawing then serves.
    const auto redraws = [&p] {
        return p.log().filter(QStringLiteral(" > Redibujar a escala")).size();
    };
    p.click("downloadButton");
    const qsizetype drawn = redraws();
    next.trigger();
    EXPECT_EQ(redraws(), drawn + 1);
    next.trigger();
    EXPECT_EQ(redraws(), drawn + 1);

    // Without a reference there is nothing to walk.
    entry(*p.w, "removeReferenceAction").trigger();
    EXPECT_FALSE(next.isEnabled());
    EXPECT_FALSE(previous.isEnabled());
}

// A Value Change Dump as the reference: its signals chosen in "Señales del VCD" (proposed by
// name, the choice kept for the next time), then drawn and compared as a capture file is.
TEST(ComparisonWindow, ADumpIsTheReferenceThroughTheChoiceOfItsSignals) {
    ComparedWindow p;
    const QString dump = QString::fromStdString(p.scratch.file("golden.vcd"));
    ASSERT_TRUE(writeBytes(dump, QByteArray::fromStdString(reports::captureVcd(demoCapture()))));
    p.loadReference(dump);
    EXPECT_EQ(p.fx.dialogs().fileChoices.back().filter.split(";;").front(),
              QStringLiteral("Capturas y Value Change Dumps (*.qcap *.vcd)"));
    EXPECT_FALSE(p.w->document().reference()); // not before the signals are chosen
    auto* dialog = p.w->findChild<reports::SignalMapDialog*>();
    ASSERT_NE(dialog, nullptr);
    auto& channel1 = child<QComboBox>(*dialog, "channel1Signal");
    auto& channel3 = child<QComboBox>(*dialog, "channel3Signal");
    EXPECT_EQ(channel1.currentText(), QStringLiteral("Sonda.Canal1"));
    EXPECT_EQ(channel3.currentText(), QStringLiteral("Sonda.Canal3"));
    EXPECT_EQ(channel1.itemText(0), QStringLiteral("ninguna"));
    channel3.setCurrentIndex(0); // "ninguna": channel 3 inactive in the reference
    click(*dialog, "acceptButton");
    ASSERT_TRUE(p.w->document().reference());
    ASSERT_TRUE(p.w->document().reference()->dumpLevels);
    EXPECT_TRUE(p.log().last().endsWith(" > Referencia para comparar: " + dump));

    p.click("downloadButton");
    ASSERT_TRUE(p.fx.dialogs().errors.isEmpty()) << messages(p.fx.dialogs()).toStdString();
    const QStringList lines = p.differences();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("Señales de la referencia: Canal1 = Sonda.Canal1, Canal2 = "
                                       "Sonda.Canal2, Canal3 = ninguna"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Canal3: activo solo en la actual, 64 flancos")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(
        lines.contains(QStringLiteral("Canal1          21          21         101000         "
                                      "101300          300  flanco de subida desplazado")))
        << lines.join('\n').toStdString();
    // The dump's levels under the traces, in the muted tone, as a capture file's.
    const QImage shown = p.drawnAt10050();
    const display::Rgb muted = display::kReferenceColors[0];
    EXPECT_EQ(shown.pixel(50, 70), qRgb(muted.r, muted.g, muted.b));

    // The next time the same file proposes the choice made.
    p.loadReference(dump);
    auto* again = p.w->findChild<reports::SignalMapDialog*>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(child<QComboBox>(*again, "channel3Signal").currentText(), QStringLiteral("ninguna"));
    EXPECT_EQ(child<QComboBox>(*again, "channel2Signal").currentText(),
              QStringLiteral("Sonda.Canal2"));
    click(*again, "cancelButton");
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()) << messages(p.fx.dialogs()).toStdString();
}

} // namespace
