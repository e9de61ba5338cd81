// --mark on show and download, end to end: the marks land in every output, and the VCD with
// them still reads in sigrok-cli and GTKWave's converter.
#include "capture/capture_file.h"
#include "reports/marks_report.h"
#include "reports/values_report.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/file_bytes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// Channel 1 on rising edges, high from 500 to 1750 ticks and from 5001 to 7000.
capture::Channels twoPulses() {
    // Value-initialised, so the other channels start zeroed and only channel 1 carries pulses.
    // Ticks are 0.2 us, five to the microsecond: the first pulse lasts (1750 - 500) / 5 = 250 us.
    capture::Channels channels{};
    channels[0].active = channels[0].rising = true;
    capture::packOptions(channels[0]);
    channels[0].edges[0] = {0, 500, 0, 1750};
    channels[0].edges[1] = {0, 5001, 0, 7000};
    return channels;
}

// The mark sits on the fall of the first pulse. Its accents and inner quotes make each output
// prove that it keeps UTF-8 and escapes quotes.
const capture::CaptureMarks kFileMarks{{1750, "caída", "la del \"primer\" pulso"}};

class MarksEndToEnd : public CliEndToEnd {
protected:
    // Writes the marked capture into the test's files on each call and returns the same path each
    // time, so calling it twice in one command line names one file twice.
    QString capture() const {
        const QString path = file("marcada.qcap");
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // can't stand in a function that returns one.
        EXPECT_TRUE(writeBytes(
            path, QByteArray::fromStdString(capture::captureFileText(twoPulses(), kFileMarks))));
        return path;
    }
    // A program's standard output, or a failure with its standard error.
    static QByteArray run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        // Also false when the program could not be started, or is still running after 60 seconds.
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
        // Reached even after a failed expectation, so the output may be empty; callers that
        // compare two outputs also check that there is something in them.
        return process.readAllStandardOutput();
    }
};

// The file's mark and the two given, in time order.
const capture::CaptureMarks kAllMarks{
    {100, "ISR tardía", ""}, {1750, "caída", "la del \"primer\" pulso"}, {5001, "M2", ""}};

TEST_F(MarksEndToEnd, ShowPutsTheFilesMarksAndTheGivenOnesIntoEveryOutput) {
    // Covers both spellings, the value as its own argument and after "=". The times are in
    // microseconds: 20 us is tick 100 and 1000.2 us is tick 5001, on either side of the file's own
    // mark at 1750.
    const QStringList marks{"--mark", "ISR tardía@20", "--mark=M2@1000.2"};
    const CliRun show =
        cliWithoutProbe(QStringList{"show", capture(), "--save", file("o.qcap"), "--vcd",
                                    file("o.vcd"), "--report", file("o.txt")} +
                        marks);
    ASSERT_EQ(show.exitCode, 0) << show.err.constData();

    const capture::CaptureFileContents saved =
        capture::parseCaptureFile(fileBytes(file("o.qcap")).toStdString());
    // Stops here if the saved file did not parse, with the parser's reason in the failure.
    ASSERT_TRUE(saved.channels) << saved.error.reason;
    EXPECT_EQ(saved.marks, kAllMarks);

    const QByteArray vcd = fileBytes(file("o.vcd"));
    // The dump counts time in half ticks of 100 ns, so tick 100 is #200 and tick 1750 below is
    // #3500. A mark without a note still gets its empty quotes.
    EXPECT_TRUE(vcd.contains("$comment Marca \"ISR tardía\" en 20 us (#200): \"\" $end\n"));
    EXPECT_TRUE(vcd.contains(
        "$comment Marca \"caída\" en 350 us (#3500): \"la del \\\"primer\\\" pulso\" $end\n"));

    std::string report;
    // The expected text comes from the report functions themselves, so what is tested is that the
    // command joins them: the values first, then the marks, each line ended by a newline.
    std::vector<std::string> lines = reports::valuesReport(twoPulses());
    for (const std::string& line : reports::marksReport(kAllMarks)) {
        lines.push_back(line);
    }
    for (const std::string& line : lines) {
        report += line + '\n';
    }
    EXPECT_EQ(fileBytes(file("o.txt")).toStdString(), report);

    // With no output asked for, the report printed lists them too; without marks it is as ever.
    const CliRun listed = cliWithoutProbe(QStringList{"show", capture()} + marks);
    EXPECT_EQ(listed.out.toStdString(), report);
    const QString plain = file("plain.qcap");
    ASSERT_TRUE(
        writeBytes(plain, QByteArray::fromStdString(capture::captureFileText(twoPulses()))));
    const CliRun unmarked = cliWithoutProbe({"show", plain});
    EXPECT_FALSE(unmarked.out.contains("Marcas"));
}

TEST_F(MarksEndToEnd, TheJsonDocumentListsTheMarks) {
    const CliRun show = cliWithoutProbe({"show", capture(), "--json", "--mark", "M2@1000.2"});
    ASSERT_EQ(show.exitCode, 0) << show.err.constData();
    const QJsonArray marks = QJsonDocument::fromJson(show.out).object().value("marks").toArray();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0].toObject().value("name").toString(), QStringLiteral("caída"));
    // The document gives each time twice, as whole ticks and as microseconds: 1750 ticks * 0.2 =
    // 350 us.
    EXPECT_EQ(marks[0].toObject().value("ticks").toInteger(), 1750);
    EXPECT_EQ(marks[0].toObject().value("us").toDouble(), 350.0);
    EXPECT_EQ(marks[0].toObject().value("note").toString(),
              QStringLiteral("la del \"primer\" pulso"));
    EXPECT_EQ(marks[1].toObject().value("us").toDouble(), 1000.2);
}

TEST_F(MarksEndToEnd, ABadMarkIsWrongUsageAndWritesNothing) {
    const struct {
        const char* mark;
        const char* said;
    } cases[] = {
        {"M1@1.3", "no cae en un tick de 0,2 µs"},
        {"M1", "no hay «@»"},
        {"@5", "no tiene nombre"},
    };
    for (const auto& c : cases) {
        const CliRun show =
            cliWithoutProbe({"show", capture(), "--save", file("bad.qcap"), "--mark", c.mark});
        // Exit code 2 is wrong usage, as distinct from the 1 that a comparison or check with
        // differences gives.
        EXPECT_EQ(show.exitCode, 2) << c.mark;
        EXPECT_TRUE(show.err.contains(c.said)) << show.err.constData();
        EXPECT_FALSE(QFile::exists(file("bad.qcap"))) << c.mark;
    }
    // M@1 is well formed, a whole 5 ticks, so it is the option itself that compare refuses.
    const CliRun compare = cliWithoutProbe({"compare", capture(), capture(), "--mark", "M@1"});
    EXPECT_EQ(compare.exitCode, 2);
}

TEST_F(MarksEndToEnd, DownloadPutsTheGivenMarksIntoItsCapture) {
    // Must outlive the cli call below, which talks to it.
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    const CliRun download =
        cli(probe, {"download", "--save", file("d.qcap"), "--mark", "fallo@1000"});
    ASSERT_EQ(download.exitCode, 0) << download.err.constData();
    const capture::CaptureFileContents saved =
        capture::parseCaptureFile(fileBytes(file("d.qcap")).toStdString());
    ASSERT_TRUE(saved.channels) << saved.error.reason;
    // 1000 us * 5 = tick 5000. Comparing the whole list also shows that download adds no mark of
    // its own.
    EXPECT_EQ(saved.marks, (capture::CaptureMarks{{5000, "fallo", ""}}));
}

TEST_F(MarksEndToEnd, MarkFailuresMarksTheFirstDifferenceOfACheckInItsOutputs) {
    capture::Channels late = twoPulses();
    // Only the rise moves, by 100 ticks; the fall stays at 7000, so the rise is the first
    // difference.
    late[0].edges[1] = {0, 5101, 0, 7000}; // the second rise 20 us late
    const QString lateFile = file("late.qcap");
    ASSERT_TRUE(writeBytes(lateFile, QByteArray::fromStdString(capture::captureFileText(late))));
    const QString plain = file("plain.qcap");
    ASSERT_TRUE(
        writeBytes(plain, QByteArray::fromStdString(capture::captureFileText(twoPulses()))));

    // With no alignment the two captures are compared on their own times, and the mark takes the
    // tick of the second file, 5101, not the reference's 5001.
    const CliRun differs = cliWithoutProbe({"compare", plain, lateFile, "--align", "none",
                                            "--mark-failures", "--save", file("late-out.qcap")});
    EXPECT_EQ(differs.exitCode, 1) << differs.err.constData();
    const capture::CaptureFileContents marked =
        capture::parseCaptureFile(fileBytes(file("late-out.qcap")).toStdString());
    ASSERT_TRUE(marked.channels) << marked.error.reason;
    EXPECT_EQ(marked.marks,
              (capture::CaptureMarks{{5101, "diferencia", "Canal1: flanco de subida desplazado"}}));

    // No difference, no mark: the capture is written as it was read.
    const CliRun same = cliWithoutProbe(
        {"compare", plain, plain, "--mark-failures", "--save", file("same-out.qcap")});
    EXPECT_EQ(same.exitCode, 0) << same.err.constData();
    // Compared byte for byte, so even an added empty list of marks would show.
    EXPECT_EQ(fileBytes(file("same-out.qcap")), fileBytes(plain));

    // Without a comparison or rules there is no failure to mark, so the usage is refused.
    const CliRun alone = cliWithoutProbe({"download", "--mark-failures"});
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_TRUE(alone.err.contains("--mark-failures solo vale con --expect o --rules"));
}

// A failed timing rule's first violation is marked too, beside the file's own marks, in the
// capture file and the JSON document; without --mark-failures the outputs keep only the file's.
TEST_F(MarksEndToEnd, MarkFailuresMarksTheFirstViolationOfEachFailedRule) {
    // At most 200 us high fails on the 250 us pulse, while the period of 5001 - 500 = 4501 ticks,
    // 900.2 us, is well within 1 s.
    const QString rules = file("alto.toml");
    ASSERT_TRUE(writeBytes(rules,
                           "[[rule]]\nname = \"alto\"\nchannel = 1\nmeasure = \"high\"\n"
                           "max = \"200 us\"\n"
                           "[[rule]]\nname = \"periodo\"\nchannel = 1\nmeasure = \"period\"\n"
                           "max = \"1 s\"\n"));
    const CliRun marked = cliWithoutProbe(
        {"check", rules, capture(), "--mark-failures", "--save", file("alto.qcap"), "--json"});
    EXPECT_EQ(marked.exitCode, 1) << marked.err.constData();
    const capture::CaptureFileContents saved =
        capture::parseCaptureFile(fileBytes(file("alto.qcap")).toStdString());
    ASSERT_TRUE(saved.channels) << saved.error.reason;
    // The one whole period's pulse, 250 us high from its rise at 500 ticks, breaks "alto";
    // "periodo" passes and marks nothing. The marks stay in time order.
    ASSERT_EQ(saved.marks.size(), 2U);
    EXPECT_EQ(saved.marks[0].ticks, 500);
    EXPECT_EQ(saved.marks[0].name, "violación");
    // The note opens with the name of the rule that failed, which tells apart marks that share the
    // name "violación".
    EXPECT_TRUE(saved.marks[0].note.starts_with("alto a ")) << saved.marks[0].note;
    EXPECT_NE(saved.marks[0].note.find("por encima del máximo 200 µs"), std::string::npos)
        << saved.marks[0].note;
    EXPECT_EQ(saved.marks[1], kFileMarks[0]);
    const QJsonArray marks = QJsonDocument::fromJson(marked.out).object()["marks"].toArray();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0].toObject()["name"].toString(), QStringLiteral("violación"));
    EXPECT_EQ(marks[0].toObject()["ticks"].toInteger(), 500);

    // The rule still fails with exit code 1; only the marking depends on the option.
    const CliRun plain = cliWithoutProbe({"check", rules, capture(), "--save", file("sin.qcap")});
    EXPECT_EQ(plain.exitCode, 1) << plain.err.constData();
    EXPECT_EQ(capture::parseCaptureFile(fileBytes(file("sin.qcap")).toStdString()).marks,
              kFileMarks);
}

// Readers see the same signals in the dump with marks as in the one without.
TEST_F(MarksEndToEnd, SigrokAndGtkwavesConverterReadTheVcdWithMarksAsWithout) {
    // Empty when the program is not on the PATH; the test is then skipped instead of failing.
    const QString sigrok = QStandardPaths::findExecutable(QStringLiteral("sigrok-cli"));
    const QString vcd2fst = QStandardPaths::findExecutable(QStringLiteral("vcd2fst"));
    const QString fst2vcd = QStandardPaths::findExecutable(QStringLiteral("fst2vcd"));
    if (sigrok.isEmpty() || vcd2fst.isEmpty() || fst2vcd.isEmpty()) {
        GTEST_SKIP() << "sigrok-cli or GTKWave's vcd2fst and fst2vcd are not installed "
                        "(scripts/deps.sh installs them)";
    }
    const QString plain = file("plain.qcap");
    ASSERT_TRUE(
        writeBytes(plain, QByteArray::fromStdString(capture::captureFileText(twoPulses()))));
    // "$end" closes a comment in VCD, so a name holding it, written as it stands, would end the
    // comment early and leave the rest to be read as commands.
    ASSERT_EQ(
        cliWithoutProbe({"show", capture(), "--vcd", file("m.vcd"), "--mark", "con $end dentro@20"})
            .exitCode,
        0);
    ASSERT_EQ(cliWithoutProbe({"show", plain, "--vcd", file("p.vcd")}).exitCode, 0);
    // Makes sure the marks are in the dump; otherwise the comparisons below would pass without
    // testing them.
    ASSERT_TRUE(fileBytes(file("m.vcd")).contains("$comment"));

    const auto samples = [&](const char* vcd) {
        // Leaves out the CSV header, so only the samples are compared.
        return run(sigrok, {"-I", "vcd", "-i", file(vcd), "-O", "csv:header=false"});
    };
    const QByteArray marked = samples("m.vcd");
    EXPECT_FALSE(marked.isEmpty());
    EXPECT_EQ(marked, samples("p.vcd"));

    // Converts the dump to FST and back, so GTKWave's own reader has to parse it, and returns the
    // text without the lines that may differ between runs.
    const auto roundTrip = [&](const char* vcd, const char* fst) {
        run(vcd2fst, {file(vcd), file(fst)});
        QByteArray back = run(fst2vcd, {file(fst)});
        // The converter stamps its own date.
        QList<QByteArray> kept;
        for (const QByteArray& line : back.split('\n')) {
            // Besides the $date line this drops the lines indented by a tab or two spaces, where
            // the header sections carry their text; value changes and "#" times start in the first
            // column and stay.
            if (!line.contains("$date") && !line.startsWith("\t") && !line.startsWith("  ")) {
                kept << line;
            }
        }
        return kept.join('\n');
    };
    const QByteArray fromMarked = roundTrip("m.vcd", "m.fst");
    // The fall at tick 1750 has survived the round trip, so the equality below is not between two
    // empty texts.
    EXPECT_TRUE(fromMarked.contains("#3500"));
    EXPECT_EQ(fromMarked, roundTrip("p.vcd", "p.fst"));
}

} // namespace
