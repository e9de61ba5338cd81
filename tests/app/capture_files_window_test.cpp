// "Guardar", "Recuperar" and the exports of the "&Sistema" menu, in the window.
#include "app/log/event_log_window.h"
#include "app/main_window.h"
#include "app/probe_controller.h"
#include "capture/capture_file.h"
#include "probe/probe_link.h"
#include "reports/csv_export.h"
#include "reports/ui/values_window.h"
#include "reports/values_report.h"
#include "reports/vcd_export.h"
#include "tests/app/probe_window.h"
#include "tests/app/window_controls.h"
#include "tests/capture/capture_builder.h"
#include "tests/support/file_bytes.h"
#include "tests/support/full_folder.h"
#include "tests/support/temp_dir.h"
#include "ui/file_places.h"
#include "ui/status_light.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The buttons and menu entries that work on a capture, "Guardar" and the exports among them.
const char* const kCaptureButtons[] = {"redrawButton", "copyButton", "valuesButton", "trimButton",
                                       "saveButton"};
// Apart from the buttons because these are actions, reached through entry() and not through
// enabled().
const char* const kExportEntries[] = {"exportCsvAction", "exportVcdAction"};

QAction& entry(const app::MainWindow& w, const char* name) {
    return child<QAction>(w, name);
}

// The expected report comes from valuesReport itself, so a test compares what the window shows
// with the generator's output and not with fixed text.
QStringList reportLines(const capture::Channels& channels) {
    QStringList lines;
    for (const std::string& line : reports::valuesReport(channels)) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

// The file texts are compared as a whole; the options bytes are then compared one by one, so that
// a difference is reported with its channel index, counted from 0.
void expectSameCapture(const capture::Channels& actual, const capture::Channels& expected) {
    EXPECT_EQ(capture::captureFileText(actual), capture::captureFileText(expected));
    for (int c = 0; c < capture::kChannelCount; ++c) {
        EXPECT_EQ(actual[c].optionsByte, expected[c].optionsByte) << c;
    }
}

// A window with no probe in a fresh working folder, with a scratch folder for its files.
struct FileWindow {
    FileWindow() : w(fx.store()) { w.show(); }

    QString file(const char* name) const { return QString::fromStdString(scratch.file(name)); }
    QString folder() const { return QString::fromStdString(scratch.path().string()); }
    // A capture file in the scratch folder.
    QString captureFile(const char* name, const capture::Channels& channels) const {
        QString path = file(name);
        // An EXPECT, since GoogleTest's ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(
            writeBytes(path, QByteArray::fromStdString(capture::captureFileText(channels))));
        return path;
    }
    // Presses a button or menu entry that asks for a file, answering its dialog with path.
    void choose(const QString& path, const std::function<void()>& press) {
        // The answer is queued before the press, because the dialog asks for it while the press is
        // being handled.
        fx.dialogs().fileAnswers << path;
        press();
    }
    void load(const QString& path) {
        choose(path, [this] { click(w, "loadButton"); });
    }
    QStringList log() const { return listedLines(*w.eventLogWindow()); }
    QStringList report() const { return listedLines(*w.valuesWindow()); }

    AppFixture fx;
    TempDir scratch;
    app::MainWindow w;
};

// The exports' entries, made from the table of exports, come first in "&Sistema", before the
// reference's, as they always have.
TEST(CaptureFilesWindow, SistemaMenuListsTheExportsFirst) {
    FileWindow f;
    QMenu* systemMenu = f.w.menuBar()->actions().front()->menu();
    ASSERT_NE(systemMenu, nullptr);
    QStringList entries;
    for (const QAction* action : systemMenu->actions()) {
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(entries, (QStringList{"Exportar CSV…",
                                    "Exportar VCD…",
                                    "-",
                                    "Deshacer",
                                    "Rehacer",
                                    "Marcas",
                                    "-",
                                    "Comparar con captura…",
                                    "Quitar referencia",
                                    "Diferencias",
                                    "Siguiente diferencia",
                                    "Diferencia anterior",
                                    "Opciones de comparación…",
                                    "-",
                                    "Reglas de tiempo…",
                                    "Quitar reglas",
                                    "Reglas",
                                    "-",
                                    "Decodificar…",
                                    "Decodificado",
                                    "-",
                                    "&Salir"}));
    EXPECT_EQ(systemMenu->actions().front(), &entry(f.w, "exportCsvAction"));
}

// Checks the state of a window just opened, then presses "Recuperar" with no answer queued, which
// stands for a cancelled dialog.
TEST(CaptureFilesWindow, OnlyRecuperarWorksBeforeThereIsACapture) {
    FileWindow f;
    EXPECT_TRUE(enabled(f.w, "loadButton"));
    for (const char* button : kCaptureButtons) {
        EXPECT_FALSE(enabled(f.w, button)) << button;
    }
    for (const char* name : kExportEntries) {
        EXPECT_FALSE(entry(f.w, name).isEnabled()) << name;
    }
    EXPECT_EQ(entry(f.w, "exportCsvAction").text(), QStringLiteral("Exportar CSV…"));
    EXPECT_EQ(entry(f.w, "exportVcdAction").text(), QStringLiteral("Exportar VCD…"));

    // A cancelled dialog does nothing at all.
    click(f.w, "loadButton");
    // An ASSERT, because the lines below index the first choice.
    ASSERT_EQ(f.fx.dialogs().fileChoices.size(), 1u);
    EXPECT_EQ(f.fx.dialogs().fileChoices[0].caption, QStringLiteral("Recuperar captura"));
    // No folder has been stored yet in the fresh settings, so the dialog starts in the home
    // folder.
    EXPECT_EQ(f.fx.dialogs().fileChoices[0].start, QDir::homePath());
    // Only the first filter is fixed here; others may follow it.
    EXPECT_TRUE(f.fx.dialogs().fileChoices[0].filter.startsWith("Capturas de Quonstrel (*.qcap)"));
    EXPECT_TRUE(f.log().isEmpty());
    EXPECT_FALSE(f.w.valuesWindow()->isVisible());
    EXPECT_TRUE(f.fx.dialogs().errors.isEmpty());
}

TEST(CaptureFilesWindow, ADownloadSavedAndRecoveredGivesTheSameTablesAndReport) {
    ProbeWindow p;
    ASSERT_FALSE(p.sim.device().empty());
    p.click("connectButton");
    p.click("downloadButton");
    ASSERT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
    const capture::Channels downloaded = p.w->document().channels();
    const QStringList downloadedReport = p.report();
    TempDir scratch;
    const QString saved = QString::fromStdString(scratch.file("demo.qcap"));

    EXPECT_TRUE(p.enabled("saveButton"));
    p.fx.dialogs().fileAnswers << saved;
    p.click("saveButton");
    ASSERT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
    EXPECT_EQ(fileBytes(saved), QByteArray::fromStdString(capture::captureFileText(downloaded)));
    EXPECT_TRUE(p.log().last().endsWith(" > Guardada captura en " + saved))
        << p.log().last().toStdString();
    const ui::FileChoice offered = p.fx.dialogs().fileChoices.back();
    EXPECT_EQ(offered.caption, QStringLiteral("Guardar captura"));
    EXPECT_EQ(offered.suffix, QStringLiteral("qcap"));
    EXPECT_EQ(offered.start, QDir::home().filePath("captura.qcap"));

    // The program started again with the same settings: the next dialog opens where the file
    // went, and recovering it gives the download back.
    p.w.reset();
    app::MainWindow again(p.fx.store());
    again.show();
    p.fx.dialogs().fileAnswers << saved;
    click(again, "loadButton");
    ASSERT_TRUE(p.fx.dialogs().errors.isEmpty()) << p.fx.dialogs().errors.join('\n').toStdString();
    EXPECT_EQ(p.fx.dialogs().fileChoices.back().start,
              QString::fromStdString(scratch.path().string()));
    expectSameCapture(again.document().channels(), downloaded);
    EXPECT_EQ(listedLines(*again.valuesWindow()), downloadedReport);
    EXPECT_TRUE(again.valuesWindow()->isVisible());
    EXPECT_TRUE(
        listedLines(*again.eventLogWindow()).last().endsWith(" > Recuperada captura de " + saved));
    for (const char* button : kCaptureButtons) {
        EXPECT_TRUE(enabled(again, button)) << button;
    }
    for (const char* name : kExportEntries) {
        EXPECT_TRUE(entry(again, name).isEnabled()) << name;
    }
    // The channel controls show the recovered options: all three channels are active.
    for (const char* light : {"channelLight1", "channelLight2", "channelLight3"}) {
        EXPECT_TRUE(child<ui::StatusLight>(again, light).lit()) << light;
    }
    // The probe buttons stay as they were: recovering is not connecting.
    EXPECT_FALSE(enabled(again, "downloadButton"));
}

// Loads a capture with extreme counts and saves it under another name. Comparing the two files
// byte for byte shows that no count is rounded, cut or written in another form on the way.
TEST(CaptureFilesWindow, ExtremeCountsRecoverAndSaveByteForByte) {
    FileWindow f;
    const capture::Channels extremes = capture_test::extremeCounts();
    const QString original = f.captureFile("extremes.qcap", extremes);
    f.load(original);
    ASSERT_TRUE(f.fx.dialogs().errors.isEmpty()) << f.fx.dialogs().errors.join('\n').toStdString();
    expectSameCapture(f.w.document().channels(), extremes);
    EXPECT_EQ(f.report(), reportLines(extremes));
    // The third light stays dark for this capture, unlike after the download in the test above, so
    // the lights follow the options in the file.
    EXPECT_FALSE(child<ui::StatusLight>(f.w, "channelLight3").lit());

    f.choose(f.file("again.qcap"), [&] { click(f.w, "saveButton"); });
    EXPECT_EQ(fileBytes(f.file("again.qcap")), fileBytes(original));
}

// Both exports are run from one loaded capture. Each row gives the action, the file to answer
// with, the suffix the dialog must offer, the expected text and the words before the path in the
// log.
TEST(CaptureFilesWindow, ExportsWriteTheCsvAndTheVcdOfTheCapture) {
    FileWindow f;
    const capture::Channels extremes = capture_test::extremeCounts();
    f.load(f.captureFile("c.qcap", extremes));
    const struct {
        const char* entry;
        const char* name;
        const char* suffix;
        std::string text;
        const char* logged;
    } exports[] = {
        {"exportCsvAction", "c.csv", "csv", reports::captureCsv(extremes), "como CSV en "},
        {"exportVcdAction", "c.vcd", "vcd", reports::captureVcd(extremes), "como VCD en "},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.entry);
        // The action is triggered directly, without opening the menu.
        f.choose(f.file(e.name), [&] { entry(f.w, e.entry).trigger(); });
        EXPECT_EQ(fileBytes(f.file(e.name)), QByteArray::fromStdString(e.text));
        EXPECT_EQ(f.fx.dialogs().fileChoices.back().suffix, QString::fromLatin1(e.suffix));
        // Loading the capture stored the scratch folder, so the suggestion is there and not in the
        // home folder: "captura.csv" for the first row, "captura.vcd" for the second.
        EXPECT_EQ(f.fx.dialogs().fileChoices.back().start,
                  QDir(f.folder()).filePath(QStringLiteral("captura.") + e.suffix));
        EXPECT_TRUE(f.log().last().endsWith(e.logged + f.file(e.name)))
            << f.log().last().toStdString();
    }
    EXPECT_TRUE(f.fx.dialogs().errors.isEmpty()) << f.fx.dialogs().errors.join('\n').toStdString();
}

TEST(CaptureFilesWindow, AFileThatHoldsNoCaptureChangesNothing) {
    FileWindow f;
    const capture::Channels extremes = capture_test::extremeCounts();
    const QByteArray good = QByteArray::fromStdString(capture::captureFileText(extremes));
    QByteArray newer = good;
    newer.replace("quonstrel-capture 1", "quonstrel-capture 3");
    QByteArray badCount = good;
    badCount.replace("\n7 0 100 -3 600\n", "\n7 0 1OO -3 600\n");
    const auto badFile = [&](const char* name, const QByteArray& text) {
        EXPECT_TRUE(writeBytes(f.file(name), text));
        return f.file(name);
    };
    const struct {
        const char* name;
        QString path;
        QString errorPart;
    } cases[] = {
        {"truncated", badFile("cut.qcap", good.left(good.size() / 3)), ", línea "},
        {"without its end line", badFile("end.qcap", good.left(good.lastIndexOf("\nend"))),
         ", línea 581: el fichero termina antes de «end»"},
        {"a letter in a count", badFile("count.qcap", badCount),
         ", línea 203: «1OO» no es un entero de 32 bits con signo"},
        {"a newer version", badFile("newer.qcap", newer),
         ", línea 1: el fichero es de la versión 3 del formato"},
        {"not a capture file", badFile("image.qcap", fileBytes("images/IMG_ON.bmp")),
         ", línea 1: no es un fichero de captura"},
        {"absurdly large", badFile("large.qcap", good.repeated(300)),
         ": mide más de 1048576 bytes"},
        {"missing", f.file("missing.qcap"), "No se puede leer "},
    };
    for (const bool withCapture : {false, true}) {
        SCOPED_TRACE(withCapture ? "after a capture" : "before any capture");
        if (withCapture) {
            f.load(f.captureFile("good.qcap", extremes));
        }
        const QStringList report = f.report();
        const QStringList log = f.log();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            f.fx.dialogs().errors.clear();
            f.load(c.path);
            ASSERT_EQ(f.fx.dialogs().errors.size(), 1);
            const QString error = f.fx.dialogs().errors.front();
            EXPECT_TRUE(error.contains(c.path + c.errorPart) ||
                        error.startsWith(c.errorPart + c.path))
                << error.toStdString();
            expectSameCapture(f.w.document().channels(),
                              withCapture ? extremes : capture::Channels{});
            EXPECT_EQ(f.report(), report);
            EXPECT_EQ(f.log(), log);
            EXPECT_EQ(enabled(f.w, "saveButton"), withCapture);
            EXPECT_EQ(entry(f.w, "exportCsvAction").isEnabled(), withCapture);
        }
    }
}

// Saves over an existing file and exports to a new one in a folder that refuses writes. The old
// file must keep its bytes, the new one must not appear, and the log must stay silent.
TEST(CaptureFilesWindow, AFailedSaveLeavesTheOldFileWhole) {
    FileWindow f;
    f.load(f.captureFile("c.qcap", capture_test::extremeCounts()));
    FullFolder full;
    const QString target = QString::fromStdString(full.file("kept.qcap"));
    // Written before seal(), after which the folder takes no more files.
    ASSERT_TRUE(writeBytes(target, "the old capture"));
    const std::string sealed = full.seal();
    // seal() returns an empty text when it worked and otherwise the reason it could not, and then
    // there is nothing to test here.
    if (!sealed.empty()) {
        GTEST_SKIP() << "no folder that refuses writes: " << sealed;
    }
    // Taken after the load, which adds its own line.
    const QStringList log = f.log();
    // Answers are used in order: the first goes to "Guardar", the second to the CSV export.
    f.fx.dialogs().fileAnswers << target << QString::fromStdString(full.file("new.csv"));
    click(f.w, "saveButton");
    entry(f.w, "exportCsvAction").trigger();
    ASSERT_EQ(f.fx.dialogs().errors.size(), 2);
    // The message carries the path and the reason expected from the system, so a general "could
    // not save" would not pass.
    EXPECT_EQ(f.fx.dialogs().errors[0],
              QStringLiteral("No se puede escribir ") + target + ": " + full.expectedReason());
    EXPECT_TRUE(f.fx.dialogs().errors[1].contains("new.csv: "))
        << f.fx.dialogs().errors[1].toStdString();
    EXPECT_EQ(fileBytes(target), "the old capture");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(full.file("new.csv"))));
    EXPECT_EQ(f.log(), log); // nothing said to be saved
}

TEST(CaptureFilesWindow, NoSaveOrExportGoesOntoTheSerialTrace) {
    FileWindow f;
    f.load(f.captureFile("c.qcap", capture_test::extremeCounts()));
    const QString trace = ui::traceFilePath();
    ASSERT_TRUE(writeBytes(trace, "Transmit: W\r\n"));
    const QString link = f.file("trace-link.csv");
    ASSERT_TRUE(QFile::link(trace, link));
    const QStringList log = f.log();
    for (const QString& name : {trace, link}) {
        SCOPED_TRACE(name.toStdString());
        for (const char* press : {"save", "csv"}) {
            f.fx.dialogs().errors.clear();
            f.choose(name, [&] {
                if (std::string(press) == "save") {
                    click(f.w, "saveButton");
                } else {
                    entry(f.w, "exportCsvAction").trigger();
                }
            });
            ASSERT_EQ(f.fx.dialogs().errors.size(), 1);
            EXPECT_TRUE(f.fx.dialogs().errors[0].contains("es el fichero de traza"))
                << f.fx.dialogs().errors[0].toStdString();
        }
    }
    EXPECT_EQ(fileBytes(trace), "Transmit: W\r\n");
    EXPECT_EQ(f.log(), log);
}

// Follows the stored "LastFolder" value through a load, two saves and the removal of the folder.
TEST(CaptureFilesWindow, TheLastFolderIsKeptOnlyWhenTheSettingsFileGivesItBack) {
    FileWindow f;
    const QString lineBreak = QDir(f.folder()).filePath(QStringLiteral("two\nlines"));
    ASSERT_TRUE(QDir().mkpath(lineBreak));
    // Holds a blank and a letter outside ASCII. Windows-1252, the encoding of the settings file,
    // has "ñ", so this name can be stored.
    const QString plain = QDir(f.folder()).filePath(QStringLiteral("capturas ñ"));
    ASSERT_TRUE(QDir().mkpath(plain));
    const auto stored = [&] {
        // The fallback is no path, so an absent entry cannot pass for a stored folder.
        return f.fx.store().readString("Common Settings", "LastFolder", "(none)");
    };

    f.load(f.captureFile("c.qcap", capture_test::extremeCounts()));
    // Loading stores the folder as well, not just saving.
    EXPECT_EQ(stored(), f.folder());
    f.choose(QDir(plain).filePath("x.qcap"), [&] { click(f.w, "saveButton"); });
    EXPECT_EQ(stored(), plain);
    // Saved, but the folder is not stored: it would break the settings file's line.
    f.choose(QDir(lineBreak).filePath("x.qcap"), [&] { click(f.w, "saveButton"); });
    EXPECT_TRUE(QFile::exists(QDir(lineBreak).filePath("x.qcap")));
    // Still the folder of the save before: the refused one neither replaces nor clears it, and the
    // user sees no error.
    EXPECT_EQ(stored(), plain);
    EXPECT_TRUE(f.fx.dialogs().errors.isEmpty()) << f.fx.dialogs().errors.join('\n').toStdString();

    // A stored folder that is gone opens the home folder instead.
    ASSERT_TRUE(QDir(plain).removeRecursively());
    click(f.w, "loadButton");
    // The stored value still names the removed folder, so the dialog has to check that it exists.
    EXPECT_EQ(f.fx.dialogs().fileChoices.back().start, QDir::homePath());
}

// Nor is a reference read, or the comparison's settings changed.
TEST(CaptureFilesWindow, NothingIsReadOrSavedWhileTheProbesReplyIsAwaited) {
    // Declared before the probe window, so that the table file outlives the simulator that is
    // given it.
    TempDir dir;
    const std::string table = slowTableFile(dir);
    ProbeWindow p({"--capture", table, "--pace"}); // about 0.7 s of table at 19200 baud
    // Set before connecting, so that the paced table is awaited with the link's default reply
    // time.
    probeController(*p.w).setReplyTimeoutMs(probe::ProbeLink::kDefaultTimeoutMs);
    p.click("connectButton");
    p.click("downloadButton"); // a first capture, so "Guardar" is enabled between the waits

    // The controls at one moment. waiting is inferred from the download button being disabled.
    struct Sample {
        bool waiting;
        bool load;
        bool save;
        bool reference;
        bool comparisonSettings;
    };
    // Declared before the timer whose handler fills it by reference.
    std::vector<Sample> samples;
    QTimer sampler;
    // The handler runs from the event loop while the click below is still waiting for the reply;
    // that is the only way to see the controls in mid-download.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        samples.push_back({!p.enabled("downloadButton"), p.enabled("loadButton"),
                           p.enabled("saveButton"), entry(*p.w, "loadReferenceAction").isEnabled(),
                           entry(*p.w, "comparisonSettingsAction").isEnabled()});
    });
    // Every 20 ms, so some 35 samples fall within the 0.7 s or so of the table. It must be started
    // before the click, which returns when the wait is over.
    sampler.start(20);
    p.click("downloadButton");
    sampler.stop();
    ASSERT_FALSE(samples.empty());
    int seenWaiting = 0;
    for (const Sample& s : samples) {
        // Samples from before or after the wait say nothing about it and are passed over.
        if (s.waiting) {
            ++seenWaiting;
            EXPECT_FALSE(s.load);
            EXPECT_FALSE(s.save);
            EXPECT_FALSE(s.reference);
            EXPECT_FALSE(s.comparisonSettings);
        }
    }
    // Without this the test would pass even if no sample had been taken during the wait.
    EXPECT_GT(seenWaiting, 0);
    // The controls must also come back once the reply is in, or disabling them for good would pass
    // the checks above.
    EXPECT_TRUE(p.enabled("loadButton"));
    EXPECT_TRUE(p.enabled("saveButton"));
    EXPECT_TRUE(entry(*p.w, "loadReferenceAction").isEnabled());
    EXPECT_TRUE(entry(*p.w, "comparisonSettingsAction").isEnabled());
}

} // namespace
