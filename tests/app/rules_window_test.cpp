// Timing rules in the window: "Reglas de tiempo…", the verdicts after a download in "Reglas"
// and on the message line, the marks on the diagram, a violation's line and the navigator's next
// and previous keys, the pulse tip, the watched file and "Quitar reglas".
#include "app/capture_rules.h"
#include "app/main_window.h"
#include "capture/capture_file.h"
#include "display/place_marks.h"
#include "display/ui/diagram_view.h"
#include "probe/config_reply.h"
#include "probe/value_table.h"
#include "tests/app/probe_window.h"
#include "tests/app/window_controls.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"
#include "tools/probe-sim/demo_capture.h"
#include "ui/report_window.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kOneMs = 4; // "1 mS": 10 us per pixel
constexpr int kGiveUpMs = 10000;

// Channel 1's period within 10 us of 10 ms; channel 3 toggles at least 10 times.
constexpr const char* kRules = "[[rule]]\nname = \"periodo\"\nchannel = 1\nmeasure = \"period\"\n"
                               "nominal = \"10 ms\"\ntolerance = \"10 us\"\n\n"
                               "[[rule]]\nchannel = 3\nmeasure = \"edges\"\nmin = 10\n";

// The virtual probe's demo as a download leaves it, unshifted: a reference that differs.
capture::Channels demoCapture() {
    capture::Channels channels{};
    // The probe sends each options byte plus one.
    const probesim::OptionCodes codes = probesim::demoOptionCodes();
    probe::ConfigBytes bytes{};
    for (std::size_t c = 0; c < bytes.size(); ++c) {
        bytes[c] = static_cast<std::uint8_t>(codes[c] - 1);
    }
    probe::applyConfigBytes(channels, bytes);
    probe::applyValueTable(channels, probe::parseValueTable(probesim::demoEdgeFrames()));
    return channels;
}

QAction& entry(const app::MainWindow& w, const char* name) {
    return child<QAction>(w, name);
}

// A window on a virtual probe whose channel 1 rises at 101 ms 300 us late, connected.
struct RulesWindow : ProbeWindow {
    RulesWindow() : ProbeWindow({"--shift-edge", "1:21:300"}) { click("connectButton"); }

    void writeRules(const char* text) const { EXPECT_TRUE(writeBytes(rules, text)); }
    void loadRules() {
        fx.dialogs().fileAnswers << rules;
        entry(*w, "loadRulesAction").trigger();
    }
    QStringList listed() const { return listedLines(*w->rulesWindow()); }
    QString message() const { return child<QLabel>(*w, "messageLine").text(); }
    display::DiagramView& view() const { return child<display::DiagramView>(*w, "diagramView"); }
    QImage shown() const {
        return view().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void redrawAtOneMs() const {
        child<QComboBox>(*w, "scaleList").setCurrentIndex(kOneMs);
        click("redrawButton");
    }
    int centred(std::int64_t column) const {
        return static_cast<int>(column) - view().viewport()->width() / 2;
    }

    TempDir scratch;
    QString rules = QString::fromStdString(scratch.file("board.toml"));
};

// Pixels of the violation colour in a channel's mark rows, over the image's width.
int marked(const QImage& image, int channel) {
    const display::MarkRows rows = display::placeMarkRows(channel);
    const display::Rgb c = display::kViolationColor;
    int count = 0;
    for (int y = rows.first; y <= rows.last; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == qRgb(c.r, c.g, c.b) ? 1 : 0;
        }
    }
    return count;
}

TEST(RulesWindow, RulesThenADownloadShowTheViolationsInEveryPlace) {
    RulesWindow p;
    p.writeRules(kRules);
    EXPECT_FALSE(entry(*p.w, "removeRulesAction").isEnabled());
    EXPECT_FALSE(entry(*p.w, "rulesWindowAction").isEnabled());
    EXPECT_FALSE(entry(*p.w, "nextPlaceAction").isEnabled());

    p.loadRules();
    ASSERT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
    EXPECT_EQ(p.fx.dialogs().fileChoices.back().caption, QStringLiteral("Reglas de tiempo"));
    EXPECT_TRUE(p.log().last().endsWith(" > Reglas de tiempo: " + p.rules))
        << p.log().last().toStdString();
    EXPECT_EQ(p.fx.store().readString("Rules", "File", QString()), p.rules);
    EXPECT_TRUE(entry(*p.w, "removeRulesAction").isEnabled());

    p.click("downloadButton");
    EXPECT_TRUE(p.w->rulesWindow()->isVisible());
    const QStringList expected{
        "Reglas de " + p.rules,
        "FALLA periodo: 99 instancias, 2 violaciones, peor 10.3 ms a 91 ms",
        "CUMPLE Canal3 flancos como mínimo 10: 1 instancia, 0 violaciones, peor 64 a 100 ms",
        "",
        "periodo a 91 ms: 10.3 ms, por encima del máximo 10.01 ms",
        "periodo a 101.3 ms: 9.7 ms, por debajo del mínimo 9.99 ms",
        "Reglas: 1 de 2 cumplidas",
    };
    EXPECT_EQ(p.listed(), expected);
    EXPECT_TRUE(p.log().filter(QStringLiteral(" > Reglas: 1 de 2 cumplidas")).size() == 1)
        << p.log().join('\n').toStdString();
    EXPECT_TRUE(entry(*p.w, "nextPlaceAction").isEnabled());
    // The navigator walks the violations now, and says so.
    EXPECT_EQ(entry(*p.w, "nextPlaceAction").text(), QStringLiteral("Siguiente violación"));
    EXPECT_EQ(entry(*p.w, "previousPlaceAction").text(), QStringLiteral("Violación anterior"));
    EXPECT_TRUE(p.message().endsWith(QStringLiteral("Reglas: 1 de 2 cumplidas")))
        << p.message().toStdString();
    EXPECT_EQ(p.messageColour(), QColor(Qt::red));

    // At "1 mS" the two periods run from column 9100 to 11100 on channel 1's mark rows.
    p.redrawAtOneMs();
    p.view().setScrollX(10050);
    const QImage within = p.shown();
    EXPECT_EQ(marked(within, 0),
              (display::placeMarkRows(0).last - display::placeMarkRows(0).first + 1) *
                  std::min(within.width(), 11102 - 10050));
    EXPECT_EQ(marked(within, 1), 0);
    EXPECT_EQ(marked(within, 2), 0);
    p.view().setScrollX(20000);
    EXPECT_EQ(marked(p.shown(), 0), 0);

    // Choosing the second violation's line shows its place in the middle; the keys walk on.
    auto* lines = p.w->rulesWindow()->findChild<QListWidget*>();
    ASSERT_NE(lines, nullptr);
    lines->setCurrentRow(5);
    EXPECT_EQ(p.view().scrollX(), p.centred(10130));
    entry(*p.w, "nextPlaceAction").trigger();
    EXPECT_EQ(p.view().scrollX(), p.centred(9100));
    EXPECT_EQ(lines->currentRow(), 4);
    entry(*p.w, "previousPlaceAction").trigger();
    EXPECT_EQ(p.view().scrollX(), p.centred(10130));
    EXPECT_EQ(lines->currentRow(), 5);
    EXPECT_EQ(entry(*p.w, "nextPlaceAction").shortcut(), QKeySequence(Qt::Key_F3));
    // The key itself reaches the navigator, and the keys walk the list chosen last: a line of
    // "Marcas" takes them to the marks (50 and 80 ms, columns 5000 and 8000) and names them so,
    // one of "Reglas" brings them back to the violations.
    p.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.w.get()));
    QTest::keyClick(p.w.get(), Qt::Key_F3);
    EXPECT_EQ(p.view().scrollX(), p.centred(9100));
    p.w->document().setMarks({{250000, "M1", ""}, {400000, "M2", ""}});
    emit p.w->marksReportWindow()->lineChosen(1);
    EXPECT_EQ(p.view().scrollX(), p.centred(5000));
    EXPECT_EQ(entry(*p.w, "nextPlaceAction").text(), QStringLiteral("Siguiente marca"));
    EXPECT_EQ(entry(*p.w, "previousPlaceAction").text(), QStringLiteral("Marca anterior"));
    QTest::keyClick(p.w.get(), Qt::Key_F3);
    EXPECT_EQ(p.view().scrollX(), p.centred(8000));
    // The walk left "Reglas" on the first violation's line; the second one is chosen.
    ASSERT_EQ(lines->currentRow(), 4);
    lines->setCurrentRow(5);
    EXPECT_EQ(p.view().scrollX(), p.centred(10130));
    EXPECT_EQ(entry(*p.w, "nextPlaceAction").text(), QStringLiteral("Siguiente violación"));
    QTest::keyClick(p.w.get(), Qt::Key_F3);
    EXPECT_EQ(p.view().scrollX(), p.centred(9100));
    p.w->document().setMarks({});

    // The pulse tip names the rule the period under the pointer breaks.
    p.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.w.get()));
    const int x = p.view().viewport()->width() / 2 + 20; // 101.5 ms
    const QString tip = restAt(p.view().viewport(), {x, 70});
    EXPECT_TRUE(tip.endsWith(QStringLiteral("\nIncumple la regla periodo"))) << tip.toStdString();
    EXPECT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
}

TEST(RulesWindow, TheWatchedFileIsJudgedAgainWhenSaved) {
    RulesWindow p;
    p.writeRules(kRules);
    p.loadRules();
    p.click("downloadButton");
    p.redrawAtOneMs();
    ASSERT_EQ(p.listed().last(), QStringLiteral("Reglas: 1 de 2 cumplidas"));
    // Another file written beside it, or the same text saved again, is no new reading.
    const qsizetype judged = p.log().filter(QStringLiteral(" > Reglas: ")).size();
    ASSERT_TRUE(writeBytes(QString::fromStdString(p.scratch.file("notes.txt")), "x"));
    p.writeRules(kRules);
    QTest::qWait(300);
    EXPECT_EQ(p.log().filter(QStringLiteral(" > Reglas: ")).size(), judged)
        << p.log().join('\n').toStdString();

    // Widened in an editor: judged again at once, the marks gone from the redrawn diagram.
    p.writeRules("[[rule]]\nname = \"periodo\"\nchannel = 1\nmeasure = \"period\"\n"
                 "nominal = \"10 ms\"\ntolerance = \"1 ms\"\n");
    EXPECT_TRUE(QTest::qWaitFor(
        [&p] { return p.listed().value(p.listed().size() - 1) == "Reglas: 1 de 1 cumplidas"; },
        kGiveUpMs))
        << p.listed().join('\n').toStdString();
    EXPECT_TRUE(p.message().endsWith(QStringLiteral("Reglas: 1 de 1 cumplidas")))
        << p.message().toStdString();
    p.view().setScrollX(10050);
    EXPECT_EQ(marked(p.shown(), 0), 0);
    EXPECT_FALSE(entry(*p.w, "nextPlaceAction").isEnabled());

    // A mistake is told with its place, in red, and judges nothing.
    p.writeRules("[[rule]]\nchannel = 1\nmeasure = \"period\"\nmax = \"20 ms\"\ncolour = 1\n");
    const QString error = "Reglas: " + p.rules + ":5:1: clave desconocida 'colour' en una regla";
    EXPECT_TRUE(QTest::qWaitFor([&p, &error] { return p.message().endsWith(error); }, kGiveUpMs))
        << p.message().toStdString();
    EXPECT_EQ(p.messageColour(), QColor(Qt::red));
    EXPECT_EQ(p.listed(), QStringList{error});

    // Put right by an editor that writes a new file in its place.
    const QString fresh = QString::fromStdString(p.scratch.file("fresh.toml"));
    ASSERT_TRUE(writeBytes(fresh, kRules));
    ASSERT_TRUE(QFile::remove(p.rules));
    ASSERT_TRUE(QFile::rename(fresh, p.rules));
    EXPECT_TRUE(QTest::qWaitFor(
        [&p] { return p.listed().value(p.listed().size() - 1) == "Reglas: 1 de 2 cumplidas"; },
        kGiveUpMs))
        << p.listed().join('\n').toStdString();

    entry(*p.w, "removeRulesAction").trigger();
    EXPECT_TRUE(p.log().last().endsWith(" > Quitadas las reglas " + p.rules))
        << p.log().last().toStdString();
    EXPECT_FALSE(p.w->rulesWindow()->isVisible());
    EXPECT_TRUE(p.listed().isEmpty());
    EXPECT_EQ(p.fx.store().readString("Rules", "File", QString()), QString());
    EXPECT_FALSE(entry(*p.w, "removeRulesAction").isEnabled());
    EXPECT_FALSE(entry(*p.w, "rulesWindowAction").isEnabled());
    // Saved again, a file no longer in use is not read.
    p.writeRules("nothing = 1\n");
    QTest::qWait(200);
    EXPECT_TRUE(p.listed().isEmpty());
}

// F3 and Shift+F3 walk the violations and the differences: at no time may two enabled entries
// of the main window share a key, or Qt would run neither. The keys themselves reach the list
// judged last, the violations, and once the rules are gone the differences.
TEST(RulesWindow, TheWalkingKeysAreBoundOnceInTheMainWindow) {
    RulesWindow p;
    p.writeRules(kRules);
    QMenu* systemMenu = p.w->menuBar()->actions().front()->menu();
    ASSERT_NE(systemMenu, nullptr);
    const auto enabledOn = [systemMenu](const QKeySequence& key) {
        int count = 0;
        for (const QAction* action : systemMenu->actions()) {
            count += action->isEnabled() && action->shortcut() == key ? 1 : 0;
        }
        return count;
    };
    const QKeySequence next(Qt::Key_F3);
    const QKeySequence previous(Qt::SHIFT | Qt::Key_F3);
    QAction& nextPlace = entry(*p.w, "nextPlaceAction");
    QAction& previousPlace = entry(*p.w, "previousPlaceAction");
    EXPECT_EQ(nextPlace.shortcut(), next);
    EXPECT_EQ(previousPlace.shortcut(), previous);

    // Violations and differences at once: the rules judged last, their violations are walked.
    const QString golden = QString::fromStdString(p.scratch.file("golden.qcap"));
    ASSERT_TRUE(
        writeBytes(golden, QByteArray::fromStdString(capture::captureFileText(demoCapture()))));
    p.fx.dialogs().fileAnswers << golden;
    entry(*p.w, "loadReferenceAction").trigger();
    p.loadRules();
    p.click("downloadButton");
    ASSERT_TRUE(nextPlace.isEnabled());
    EXPECT_EQ(nextPlace.text(), QStringLiteral("Siguiente violación"));
    EXPECT_EQ(enabledOn(next), 1);
    EXPECT_EQ(enabledOn(previous), 1);
    // The key itself reaches the violations.
    p.redrawAtOneMs();
    p.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.w.get()));
    QTest::keyClick(p.w.get(), Qt::Key_F3);
    EXPECT_EQ(p.view().scrollX(), p.centred(9100));
    QTest::keyClick(p.w.get(), Qt::Key_F3);
    EXPECT_EQ(p.view().scrollX(), p.centred(10130));
    QTest::keyClick(p.w.get(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(p.view().scrollX(), p.centred(9100));

    entry(*p.w, "removeRulesAction").trigger();
    EXPECT_EQ(nextPlace.text(), QStringLiteral("Siguiente diferencia"));
    EXPECT_EQ(enabledOn(next), 1);
    EXPECT_EQ(enabledOn(previous), 1);
    // Now the key walks the differences: the one difference, the rise at 101.3 ms.
    p.view().setScrollX(0);
    QTest::keyClick(p.w.get(), Qt::Key_F3);
    EXPECT_EQ(p.view().scrollX(), p.centred(10130));
}

// The rules file in the settings is loaded at start and judges the first download.
TEST(RulesWindow, TheStoredRulesFileIsLoadedAtStart) {
    TempDir scratch;
    const QString rules = QString::fromStdString(scratch.file("board.toml"));
    ASSERT_TRUE(writeBytes(rules, kRules));
    ProbeWindow p({"--shift-edge", "1:21:300"});
    p.w.reset();
    p.fx.store().writeString("Rules", "File", rules);
    p.w = std::make_unique<app::MainWindow>(p.fx.store());
    p.w->show();
    EXPECT_EQ(p.w->captureRules()->rulesFile(), rules);
    EXPECT_TRUE(entry(*p.w, "removeRulesAction").isEnabled());
    p.click("connectButton");
    p.click("downloadButton");
    EXPECT_EQ(listedLines(*p.w->rulesWindow()).value(6),
              QStringLiteral("Reglas: 1 de 2 cumplidas"));
    // A violation asked for before anything is drawn is drawn first, with its mark.
    auto& diagram = child<display::DiagramView>(*p.w, "diagramView");
    ASSERT_EQ(marked(diagram.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), 0),
              0);
    entry(*p.w, "nextPlaceAction").trigger();
    EXPECT_GT(marked(diagram.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), 0),
              0);
}

// With a reference and rules both in use, F3 and Shift+F3 walk the list judged last or whose
// line was chosen last, say which, and select the line in that list's window only; a list taken
// away gives the keys back to the other.
TEST(RulesWindow, TheKeysWalkTheListJudgedOrChosenLast) {
    RulesWindow p;
    const QString golden = QString::fromStdString(p.scratch.file("golden.qcap"));
    ASSERT_TRUE(
        writeBytes(golden, QByteArray::fromStdString(capture::captureFileText(demoCapture()))));
    p.fx.dialogs().fileAnswers << golden;
    entry(*p.w, "loadReferenceAction").trigger();
    p.writeRules(kRules);
    p.loadRules();
    child<QComboBox>(*p.w, "scaleList").setCurrentIndex(kOneMs);
    p.click("downloadButton");
    ASSERT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
    QAction& next = entry(*p.w, "nextPlaceAction");
    QAction& previous = entry(*p.w, "previousPlaceAction");
    auto& violations = child<QListWidget>(*p.w->rulesWindow(), "lineList");
    auto& differences = child<QListWidget>(*p.w->differencesWindow(), "lineList");
    const QStringList differenceLines = listedLines(*p.w->differencesWindow());
    ASSERT_TRUE(differenceLines.last().startsWith(QStringLiteral("Canal1 ")))
        << differenceLines.join('\n').toStdString();
    const int differenceRow = static_cast<int>(differenceLines.size() - 1);

    // The rules judge the download after the comparison: their violations are walked.
    EXPECT_EQ(next.text(), QStringLiteral("Siguiente violación"));
    next.trigger();
    EXPECT_EQ(violations.currentRow(), 4);
    EXPECT_EQ(p.view().scrollX(), p.centred(9100));

    // A difference's line chosen: the differences are walked, "Reglas" keeps its line.
    differences.setCurrentRow(differenceRow);
    EXPECT_EQ(next.text(), QStringLiteral("Siguiente diferencia"));
    EXPECT_EQ(previous.text(), QStringLiteral("Diferencia anterior"));
    const std::int64_t atDifference = p.view().scrollX();
    EXPECT_NE(atDifference, p.centred(9100));
    differences.setCurrentRow(0); // the heading leads nowhere
    next.trigger();               // the one difference again
    EXPECT_EQ(differences.currentRow(), differenceRow);
    EXPECT_EQ(p.view().scrollX(), atDifference);
    EXPECT_EQ(violations.currentRow(), 4);

    // A violation's line chosen: the violations again, on from it.
    violations.setCurrentRow(5);
    EXPECT_EQ(next.text(), QStringLiteral("Siguiente violación"));
    EXPECT_EQ(p.view().scrollX(), p.centred(10130));
    next.trigger();
    EXPECT_EQ(violations.currentRow(), 4);
    EXPECT_EQ(differences.currentRow(), differenceRow);

    // The rules taken away: the keys walk the differences.
    entry(*p.w, "removeRulesAction").trigger();
    EXPECT_TRUE(next.isEnabled());
    EXPECT_EQ(next.text(), QStringLiteral("Siguiente diferencia"));
    next.trigger();
    EXPECT_EQ(differences.currentRow(), differenceRow);
    entry(*p.w, "removeReferenceAction").trigger();
    EXPECT_FALSE(next.isEnabled());
    EXPECT_FALSE(previous.isEnabled());
}

} // namespace
