// Capture files and exports through quonstrel-cli, end to end: download and show.
#include "capture/capture_file.h"
#include "capture/channel_data.h"
#include "probe/config_reply.h"
#include "probe/value_table.h"
#include "reports/csv_export.h"
#include "reports/values_report.h"
#include "reports/vcd_export.h"
#include "tests/capture/capture_builder.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/full_folder.h"
#include "tools/probe-sim/demo_capture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// The demo capture as the virtual probe sends it, in the channels a download fills.
capture::Channels demoChannels() {
    capture::Channels channels{};
    probe::applyConfigBytes(channels, probe::ConfigBytes{209, 193, 161});
    probe::applyValueTable(channels, probe::parseValueTable(probesim::demoEdgeFrames()));
    return channels;
}

QByteArray bytes(const std::string& text) {
    return QByteArray::fromStdString(text);
}

QByteArray reportOf(const capture::Channels& channels) {
    QByteArray text;
    for (const std::string& line : reports::valuesReport(channels)) {
        text += bytes(line) + '\n';
    }
    return text;
}

// The output options of download and show, each to its own file named after the option.
const std::vector<QString> kOutputOptions{"--report", "--png", "--csv", "--vcd", "--save"};

class CaptureFiles : public CliEndToEnd {
protected:
    QStringList allOutputs(const QString& prefix) const {
        QStringList arguments;
        for (const QString& option : kOutputOptions) {
            arguments << option << outputFile(prefix, option);
        }
        return arguments;
    }
    QString outputFile(const QString& prefix, const QString& option) const {
        return QString::fromStdString(m_dir.file(prefix.toStdString())) + option.mid(1);
    }
    // A capture file written in the scratch folder.
    QString qcap(const char* name, const QByteArray& text) const {
        QString path = file(name);
        EXPECT_TRUE(writeBytes(path, text));
        return path;
    }
};

TEST_F(CaptureFiles, DownloadWritesEveryOutputAndShowOfItsCaptureGivesTheSame) {
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    const CliRun download = cli(probe, QStringList{"download"} + allOutputs("d"));
    ASSERT_EQ(download.exitCode, 0) << download.err.constData();
    EXPECT_EQ(download.out, "");
    EXPECT_EQ(download.err, "");

    const capture::Channels demo = demoChannels();
    EXPECT_EQ(fileBytes(outputFile("d", "--report")), reportOf(demo));
    EXPECT_EQ(fileBytes(outputFile("d", "--csv")), bytes(reports::captureCsv(demo)));
    EXPECT_EQ(fileBytes(outputFile("d", "--vcd")), bytes(reports::captureVcd(demo)));
    EXPECT_EQ(fileBytes(outputFile("d", "--save")), bytes(capture::captureFileText(demo)));
    EXPECT_FALSE(QImage(outputFile("d", "--png")).isNull());

    // Loading the saved capture gives every output again, byte for byte, without a probe.
    const CliRun show =
        cliWithoutProbe(QStringList{"show", outputFile("d", "--save")} + allOutputs("s"));
    ASSERT_EQ(show.exitCode, 0) << show.err.constData();
    EXPECT_EQ(show.err, "");
    for (const QString& option : kOutputOptions) {
        EXPECT_EQ(fileBytes(outputFile("s", option)), fileBytes(outputFile("d", option)))
            << option.toStdString();
    }
    // With no output named, show prints the report, as download does.
    const CliRun printed = cliWithoutProbe({"show", outputFile("d", "--save")});
    EXPECT_EQ(printed.exitCode, 0) << printed.err.constData();
    EXPECT_EQ(printed.out, reportOf(demo));
}

TEST_F(CaptureFiles, ShowKeepsNegativeAndExtremeCountsThroughSaveAndReport) {
    const capture::Channels extremes = capture_test::extremeCounts();
    const QByteArray text = bytes(capture::captureFileText(extremes));
    const QString original = qcap("extremes.qcap", text);

    const CliRun run =
        cliWithoutProbe({"show", original, "--save", file("again.qcap"), "--report", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(fileBytes(file("again.qcap")), text);
    EXPECT_EQ(run.out, reportOf(extremes));
    // Every count kept, and every time exact in 64 bits.
    EXPECT_TRUE(run.out.contains(" 0 -2147483648 2147483647          0          2 . "
                                 "-28147068174336              0 28147068174336"))
        << run.out.constData();

    // A file written on Windows, with CR LF and blanks, reads the same.
    QByteArray windows = text;
    windows.replace("\n", " \t\r\n");
    const CliRun crlf = cliWithoutProbe(
        {"show", qcap("windows.qcap", windows), "--save", file("from-windows.qcap")});
    ASSERT_EQ(crlf.exitCode, 0) << crlf.err.constData();
    EXPECT_EQ(fileBytes(file("from-windows.qcap")), text);
}

// Counts the format allows but no probe sends, from a file edited by hand: each row is in
// every output, its times exact in 64 bits.
TEST_F(CaptureFiles, RowsOfExtremeCountsComeOutExactInEveryOutput) {
    capture::Channels channels = demoChannels();
    channels[0].edges[150] = {1, 2147483647, 0, 0};
    channels[1].edges[150] = {2147483647, 0, 0, 0};
    const QString extremes = qcap("extremes.qcap", bytes(capture::captureFileText(channels)));
    const struct {
        const char* option;
        std::vector<const char*> parts;
    } outputs[] = {
        {"--csv",
         {"\n1,150,1,2147483647,0,0,429509837,0,429509837\n",
          "\n2,150,2147483647,0,0,0,28147497657958,0,28147497657958\n"}},
        {"--report", {" 429509837 ", " 28147497657958 "}},
        // Times in tenths of a microsecond: 65536 x 2147483647 ticks of 0.2 us.
        {"--vcd", {"\n#281474976579584\n"}},
    };
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.option);
        const QString path = file("out");
        const CliRun run = cliWithoutProbe({"show", extremes, output.option, path});
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        const QByteArray written = fileBytes(path);
        for (const char* part : output.parts) {
            EXPECT_TRUE(written.contains(part)) << part;
        }
    }
    const CliRun json = cliWithoutProbe({"show", extremes, "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.constData();
    // Read by this test through a pipe, the document is compact.
    EXPECT_TRUE(json.out.contains("\"us\":28147497657958.4")) << json.out.right(200).constData();
    EXPECT_TRUE(json.out.contains("\"us\":429509836.6"));
}

TEST_F(CaptureFiles, AnAdjustmentOutside32BitsExitsThreeAndWritesNothing) {
    // The least overflow count is the lowest 32-bit value, so moving the highest by it leaves
    // 32 bits. Each channel's first row stays first under the trim from 0: channel 1 has no row
    // past 0 µs to start from.
    capture::Channels counts{};
    for (const int c : {0, 1}) {
        counts[c].active = counts[c].rising = true;
        capture::packOptions(counts[c]);
    }
    counts[0].edges[0] = {std::numeric_limits<std::int32_t>::min(), 0, 0, 1};
    counts[1].edges[0] = {std::numeric_limits<std::int32_t>::max(), 0, 0, 1};
    const QString extremes = qcap("extremes.qcap", bytes(capture::captureFileText(counts)));
    const CliRun run = cliWithoutProbe({"show", extremes, "--adjust", "--report", file("r.txt")});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("Ajustar a minimo Inicio")) << run.err.constData();
    EXPECT_FALSE(QFile::exists(file("r.txt")));

    // The same capture trimmed without the adjustment is written.
    const CliRun trimmed =
        cliWithoutProbe({"show", extremes, "--trim-end", "1", "--report", file("r.txt")});
    EXPECT_EQ(trimmed.exitCode, 0) << trimmed.err.constData();
    EXPECT_TRUE(QFile::exists(file("r.txt")));
}

TEST_F(CaptureFiles, AFileThatHoldsNoCaptureChangesNothingAndSaysWhere) {
    const QByteArray good = bytes(capture::captureFileText(capture_test::extremeCounts()));
    QByteArray newer = good;
    newer.replace("quonstrel-capture 1", "quonstrel-capture 3");
    const QString folder = QString::fromStdString(m_dir.path().string());
    const struct {
        const char* name;
        QString path;
        int exitCode;
        const char* errorPart;
    } cases[] = {
        {"cut in the middle", qcap("cut.qcap", good.left(good.size() / 2)), 3, "cut.qcap, línea "},
        {"cut before the end line", qcap("last.qcap", good.left(good.lastIndexOf("\nend"))), 3,
         "last.qcap, línea 581: el fichero termina antes de «end»"},
        {"a newer version", qcap("newer.qcap", newer), 3,
         "newer.qcap, línea 1: el fichero es de la versión 3"},
        {"not a capture file", qcap("table.qcap", "{0001 1 00000 05000 1 00000 10000}\n"), 3,
         "table.qcap, línea 1: no es un fichero de captura"},
        {"absurdly large", qcap("large.qcap", good.repeated(300)), 3,
         "large.qcap: mide más de 1048576 bytes"},
        {"missing", file("missing.qcap"), 4, "No se puede leer"},
        {"a folder", folder, 4, "No se puede leer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(file("old.txt"), "old report"));
        ASSERT_TRUE(writeBytes(file("old.qcap"), "old capture"));
        const CliRun run = cliWithoutProbe(
            {"show", c.path, "--report", file("old.txt"), "--save", file("old.qcap")});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(c.errorPart)))
            << run.err.constData();
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(QDir::toNativeSeparators(c.path)))
            << run.err.constData();
        EXPECT_EQ(fileBytes(file("old.txt")), "old report");
        EXPECT_EQ(fileBytes(file("old.qcap")), "old capture");
    }
}

TEST_F(CaptureFiles, AnOutputThatCannotBeMadeWritesNone) {
    const QString capture =
        qcap("c.qcap", bytes(capture::captureFileText(capture_test::extremeCounts())));
    ASSERT_TRUE(writeBytes(file("old.txt"), "old report"));
    // Without its images the diagram cannot be drawn: the report and the CSV, made before it,
    // are not written either.
    const CliRun run = runCli({"show", capture, "--report", file("old.txt"), "--csv",
                               file("new.csv"), "--png", file("new.png")},
                              QString::fromStdString(m_dir.path().string()), toolWithoutImages());
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.err.contains("IMG_CRONOGRAMA.bmp")) << run.err.constData();
    EXPECT_EQ(fileBytes(file("old.txt")), "old report");
    EXPECT_FALSE(QFile::exists(file("new.csv")));
    EXPECT_FALSE(QFile::exists(file("new.png")));
}

// The renderer is opened only for --png: a tool installed without it still shows and exports,
// and --png then fails saying which library it looked for, leaving every file as it was.
TEST_F(CaptureFiles, WithoutItsPngRendererOnlyThePngFailsAndNothingIsWritten) {
    const QString capture =
        qcap("c.qcap", bytes(capture::captureFileText(capture_test::extremeCounts())));
    const QString folder = QString::fromStdString(m_dir.path().string());
    const QString tool = toolWithoutRenderer();
    const CliRun report = runCli({"show", capture, "--report", file("r.txt")}, folder, tool);
    EXPECT_EQ(report.exitCode, 0) << report.err.constData();
    EXPECT_EQ(fileBytes(file("r.txt")), reportOf(capture_test::extremeCounts()));

    ASSERT_TRUE(writeBytes(file("old.txt"), "old report"));
    const CliRun png = runCli(
        {"show", capture, "--report", file("old.txt"), "--png", file("new.png")}, folder, tool);
    EXPECT_EQ(png.exitCode, 4);
    const QString expected = QStringLiteral(
        "quonstrel-cli: No se puede cargar la biblioteca que dibuja el diagrama (%1: no existe)\n");
    EXPECT_EQ(QString::fromUtf8(png.err), expected.arg(QString::fromStdString(
                                              (m_dir.path() / "alone/quonstrel-png.so").string())));
    EXPECT_EQ(fileBytes(file("old.txt")), "old report");
    EXPECT_FALSE(QFile::exists(file("new.png")));
}

TEST_F(CaptureFiles, AFailedSaveLeavesTheOldFileWhole) {
    const QByteArray old = bytes(capture::captureFileText(capture_test::extremeCounts()));
    const QString demo = qcap("demo.qcap", bytes(capture::captureFileText(demoChannels())));
    FullFolder full;
    const QString target = QString::fromStdString(full.file("kept.qcap"));
    ASSERT_TRUE(writeBytes(target, old));
    const std::string sealed = full.seal();
    if (!sealed.empty()) {
        GTEST_SKIP() << "no folder that refuses writes: " << sealed;
    }
    const CliRun run = cliWithoutProbe({"show", demo, "--save", target});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.err.contains(target.toUtf8())) << run.err.constData();
    EXPECT_TRUE(run.err.contains(full.expectedReason())) << run.err.constData();
    EXPECT_EQ(fileBytes(target), old);
    // Nothing is left beside it: the temporary file went with the failure.
    QStringList left = QDir(QString::fromStdString(full.path().string())).entryList(QDir::Files);
    left.removeAll(QStringLiteral("filler"));
    EXPECT_EQ(left, QStringList{"kept.qcap"});
}

// The sample at which each change of a column happens, from sigrok-cli's CSV of one sample per
// line; the first entry is the value at sample 0.
struct Wire {
    QString name;
    std::vector<std::pair<qint64, char>> changes;
};

TEST_F(CaptureFiles, SigrokReadsTheVcdWithTheEdgesAtTheirTimes) {
    const QString sigrok = QStandardPaths::findExecutable(QStringLiteral("sigrok-cli"));
    if (sigrok.isEmpty()) {
        GTEST_SKIP() << "sigrok-cli is not installed (scripts/deps.sh installs it)";
    }
    // 0.2 us ticks: channel 1 (rising edge) high from 500 to 1750 ticks and from 5001 ticks to
    // one timer overflow and one tick; channel 2 is off; channel 3 (falling edge) low from 2500
    // to 3500 ticks.
    capture::Channels channels{};
    channels[0].active = channels[0].rising = true;
    channels[0].edges[0] = {0, 500, 0, 1750};
    channels[0].edges[1] = {0, 5001, 1, 1};
    channels[1].rising = true;
    channels[1].edges[0] = {0, 100, 0, 200};
    channels[2].active = channels[2].falling = true;
    channels[2].edges[0] = {0, 3500, 0, 2500};
    const QString capture = qcap("edges.qcap", bytes(capture::captureFileText(channels)));
    const CliRun run = cliWithoutProbe({"show", capture, "--vcd", file("edges.vcd")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();

    QProcess process;
    process.start(sigrok,
                  {"-I", "vcd", "-i", file("edges.vcd"), "-O", "csv:header=false:label=channel"});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');

    std::vector<Wire> wires;
    QByteArray sampleRate;
    qint64 sample = 0;
    for (const QByteArray& line : lines) {
        if (line.startsWith("META samplerate:")) {
            sampleRate = line.mid(16).trimmed();
        } else if (line.isEmpty() || line.startsWith(';') || line.startsWith("META")) {
            continue;
        } else if (wires.empty()) {
            for (const QByteArray& name : line.split(',')) {
                wires.push_back({QString::fromUtf8(name), {}});
            }
        } else {
            const QList<QByteArray> values = line.split(',');
            ASSERT_EQ(values.size(), static_cast<qsizetype>(wires.size())) << line.constData();
            for (std::size_t w = 0; w < wires.size(); ++w) {
                const char value = values[static_cast<qsizetype>(w)].at(0);
                if (wires[w].changes.empty() || wires[w].changes.back().second != value) {
                    wires[w].changes.emplace_back(sample, value);
                }
            }
            ++sample;
        }
    }
    // 100 ns per sample: each change at twice its tick count.
    EXPECT_EQ(sampleRate, "10000000");
    ASSERT_EQ(wires.size(), 2u);
    EXPECT_EQ(wires[0].name, QStringLiteral("Canal1"));
    EXPECT_EQ(wires[0].changes,
              (std::vector<std::pair<qint64, char>>{
                  {0, '0'}, {1000, '1'}, {3500, '0'}, {10002, '1'}, {131074, '0'}}));
    EXPECT_EQ(wires[1].name, QStringLiteral("Canal3"));
    EXPECT_EQ(wires[1].changes,
              (std::vector<std::pair<qint64, char>>{{0, '1'}, {5000, '0'}, {7000, '1'}}));
    // The dump ends one tick after the last change, so that change is a sample of its own.
    EXPECT_EQ(sample, 131076);
}

} // namespace

namespace {

// A file name as long as the system takes one is an output like any other.
TEST_F(CaptureFiles, AnOutputWithA250ByteNameIsWritten) {
    const QString capture = qcap("cap.qcap", bytes(capture::captureFileText(demoChannels())));
    const QString report = file(std::string(250, 'r').c_str());
    const CliRun run = cliWithoutProbe({"show", capture, "--report", report});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(fileBytes(report), reportOf(demoChannels()));
}

// show's capture named as an output, by its own name or any other: wrong usage, exit 2, and
// the capture and every other output left as they were.
TEST_F(CaptureFiles, AnOutputNamingTheCaptureReadIsWrongUsage) {
    const QString capture = qcap("cap.qcap", bytes(capture::captureFileText(demoChannels())));
    const QByteArray original = fileBytes(capture);
    std::filesystem::create_symlink("cap.qcap", m_dir.path() / "link.qcap");
    std::filesystem::create_hard_link(capture.toStdString(), m_dir.path() / "hard.qcap");
    const QString names[] = {capture, QDir(m_dir.path()).filePath("./cap.qcap"), file("link.qcap"),
                             file("hard.qcap")};
    for (const QString& option : kOutputOptions) {
        for (const QString& name : names) {
            SCOPED_TRACE((option + " " + name).toStdString());
            // Beside another output, which is not written either.
            const QString other = option == "--report" ? "--csv" : "--report";
            const CliRun run =
                cliWithoutProbe({"show", file("link.qcap"), other, file("r.txt"), option, name});
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_TRUE(
                run.err.contains((option + " nombra el fichero de captura que se lee").toUtf8()))
                << run.err.constData();
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(fileBytes(capture), original);
            EXPECT_FALSE(QFile::exists(file("r.txt")));
        }
    }
}

} // namespace
