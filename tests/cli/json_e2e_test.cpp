// quonstrel-cli --json end to end: each command's document read back, against the virtual probe
// and capture files; failures print no document and keep their exit status and messages.
#include "capture/capture_file.h"
#include "capture/channel_data.h"
#include "probe/config_reply.h"
#include "probe/value_table.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/file_bytes.h"
#include "tools/probe-sim/demo_capture.h"
#include "tools/probe-sim/pseudo_terminal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The document a run printed; an empty object, and a failure, when it is not one.
QJsonObject documentOf(const CliRun& run) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << ": " << run.out.constData();
    EXPECT_TRUE(run.out.endsWith('\n'));
    return document.object();
}

QJsonObject documentOf(const CliRun& run, const char* command) {
    QJsonObject document = documentOf(run);
    EXPECT_EQ(document.value("format").toInt(), 1);
    EXPECT_EQ(document.value("command").toString(), QString::fromLatin1(command));
    return document;
}

// The demo capture as the virtual probe sends it, in the channels a download fills.
capture::Channels demoChannels() {
    capture::Channels channels{};
    probe::applyConfigBytes(channels, probe::ConfigBytes{209, 193, 161});
    probe::applyValueTable(channels, probe::parseValueTable(probesim::demoEdgeFrames()));
    return channels;
}

class JsonEndToEnd : public CliEndToEnd {
protected:
    void SetUp() override {
        CliEndToEnd::SetUp();
        m_golden = file("golden.qcap");
        ASSERT_TRUE(writeBytes(
            m_golden, QByteArray::fromStdString(capture::captureFileText(demoChannels()))));
    }

    QString m_golden;
};

TEST_F(JsonEndToEnd, VersionAndOptionsAsDocuments) {
    VirtualProbeProcess probe({"--version", "V3 \"de\" prueba"});
    ASSERT_FALSE(probe.device().empty());
    const CliRun version = cli(probe, {"version", "--json"});
    EXPECT_EQ(version.exitCode, 0) << version.err.constData();
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(documentOf(version, "version").value("version").toString(),
              QStringLiteral("V3 \"de\" prueba"));

    // Channel 1 rising edge with trigger, 2 rising edge, 3 falling edge.
    const CliRun config = cli(probe, {"get-config", "--json"});
    EXPECT_EQ(config.exitCode, 0) << config.err.constData();
    const QJsonArray channels = documentOf(config, "get-config").value("channels").toArray();
    ASSERT_EQ(channels.size(), 3);
    const int bytes[] = {208, 192, 160};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const QJsonObject channel = channels.at(c).toObject();
        EXPECT_EQ(channel.value("channel").toInt(), c + 1);
        EXPECT_EQ(channel.value("options_byte").toInt(), bytes[c]);
        EXPECT_TRUE(channel.value("active").toBool());
        EXPECT_EQ(channel.value("rising").toBool(), c != 2);
        EXPECT_EQ(channel.value("falling").toBool(), c == 2);
        EXPECT_EQ(channel.value("trigger").toBool(), c == 0);
        EXPECT_FALSE(channel.value("inverted").toBool());
    }
}

// A download and the capture file it saved give the same channels; the files written are named.
TEST_F(JsonEndToEnd, DownloadAndShowGiveTheSameFacts) {
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    const QString saved = file("today.qcap");
    const CliRun download =
        cli(probe, {"download", "--json", "--stats", "--save", saved, "--vcd", file("today.vcd")});
    EXPECT_EQ(download.exitCode, 0) << download.err.constData();
    EXPECT_EQ(download.err, "");
    const QJsonObject downloaded = documentOf(download, "download");
    EXPECT_TRUE(downloaded.value("capture_file").isNull());
    EXPECT_TRUE(fileBytes(saved).startsWith("quonstrel-capture 1\n"));
    EXPECT_TRUE(fileBytes(file("today.vcd")).startsWith("$"));
    const QJsonArray files = downloaded.value("files").toArray();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(0).toObject().value("option").toString(), QStringLiteral("--vcd"));
    EXPECT_EQ(files.at(1).toObject().value("option").toString(), QStringLiteral("--save"));
    EXPECT_EQ(files.at(1).toObject().value("file").toString(), saved);

    // The demo's waveforms: channel 1 a 100 Hz square wave of 100 pulses from 1 ms, channel 2 a
    // PWM of 50, channel 3 four bursts of eight low pulses.
    const QJsonArray channels = downloaded.value("channels").toArray();
    ASSERT_EQ(channels.size(), 3);
    const int rows[] = {100, 50, 32};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(channels.at(c).toObject().value("rows").toArray().size(), rows[c]) << c;
    }
    const QJsonObject firstRow = channels.at(0).toObject().value("rows").toArray().at(0).toObject();
    EXPECT_EQ(firstRow.value("rising").toObject().value("us").toDouble(), 1000);
    EXPECT_EQ(firstRow.value("falling").toObject().value("us").toDouble(), 6000);
    EXPECT_EQ(firstRow.value("pulse_us").toDouble(), 5000);
    const QJsonObject stats = channels.at(0).toObject().value("statistics").toObject();
    EXPECT_EQ(stats.value("edges").toInt(), 200);
    EXPECT_EQ(stats.value("periods").toInt(), 99);
    EXPECT_EQ(stats.value("frequency_hz").toDouble(), 100);
    EXPECT_EQ(stats.value("high").toObject().value("max_us").toDouble(), 5000);

    const CliRun show = cliWithoutProbe({"show", saved, "--json", "--stats"});
    EXPECT_EQ(show.exitCode, 0) << show.err.constData();
    const QJsonObject shown = documentOf(show, "show");
    EXPECT_EQ(shown.value("capture_file").toString(), saved);
    EXPECT_EQ(shown.value("files").toArray().size(), 0);
    EXPECT_EQ(shown.value("channels"), downloaded.value("channels"));

    // Without --stats the channels carry no statistics; the text output is left alone.
    const CliRun plain = cliWithoutProbe({"show", saved, "--json"});
    for (const auto& channel : documentOf(plain, "show").value("channels").toArray()) {
        EXPECT_FALSE(channel.toObject().contains("statistics"));
    }
    EXPECT_TRUE(cliWithoutProbe({"show", saved}).out.startsWith(" \n[ Channel 1 ]\n"));
}

// A board whose edge moved by 2.2 us: the difference is exact in the document, all of it is
// printed even though the capture differs (exit 1), and the report file named is written.
TEST_F(JsonEndToEnd, CompareGivesTheSummaryAndEveryDifference) {
    VirtualProbeProcess moved({"--shift-edge", "1:21:2.2"});
    ASSERT_FALSE(moved.device().empty());
    const CliRun run = cli(moved, {"compare", m_golden, "--json", "--report", file("late.txt")});
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(fileBytes(file("late.txt")).startsWith("Referencia: "));
    const QJsonObject document = documentOf(run, "compare");
    EXPECT_EQ(document.value("files").toArray().at(0).toObject().value("option").toString(),
              QStringLiteral("--report"));
    const QJsonObject comparison = document.value("comparison").toObject();
    EXPECT_EQ(comparison.value("reference_file").toString(), m_golden);
    EXPECT_TRUE(comparison.value("current_file").isNull());
    EXPECT_FALSE(comparison.value("same").toBool());
    const QJsonArray differences = comparison.value("differences").toArray();
    ASSERT_EQ(differences.size(), 1) << run.out.constData();
    const QJsonObject difference = differences.at(0).toObject();
    EXPECT_EQ(difference.value("kind").toString(), QStringLiteral("moved_edge"));
    EXPECT_EQ(difference.value("channel").toInt(), 1);
    EXPECT_EQ(difference.value("reference_edge").toInt(), 21);
    EXPECT_EQ(difference.value("current_edge").toInt(), 21);
    // Edge 21 is the rise at 101 ms, given where each capture recorded it.
    EXPECT_EQ(difference.value("reference_us").toDouble(), 101000);
    EXPECT_EQ(difference.value("current_us").toDouble(), 101002.2);
    EXPECT_EQ(difference.value("delta_us").toDouble(), 2.2);
    EXPECT_TRUE(run.out.contains("\"delta_us\":2.2,")) << run.out.constData();
    const QJsonObject first = comparison.value("channels").toArray().at(0).toObject();
    EXPECT_EQ(first.value("compared").toInt(), 200);
    EXPECT_EQ(first.value("largest_delta_us").toDouble(), 2.2);

    // Two capture files alike: exit 0, the document says so.
    const CliRun same = cliWithoutProbe({"compare", m_golden, m_golden, "--json"});
    EXPECT_EQ(same.exitCode, 0) << same.err.constData();
    const QJsonObject alike = documentOf(same, "compare").value("comparison").toObject();
    EXPECT_TRUE(alike.value("same").toBool());
    EXPECT_EQ(alike.value("current_file").toString(), m_golden);
}

TEST_F(JsonEndToEnd, PortsGiveTheDevicesTheTextLists) {
    const CliRun text = cliWithoutProbe({"ports"});
    const CliRun json = cliWithoutProbe({"ports", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err.constData();
    // A machine without ports says so on standard error either way.
    EXPECT_EQ(json.err, text.err);
    QStringList textDevices;
    for (const QByteArray& line : text.out.split('\n')) {
        if (!line.isEmpty()) {
            textDevices.append(QString::fromUtf8(line.left(line.indexOf('\t'))));
        }
    }
    QStringList jsonDevices;
    for (const auto& port : documentOf(json, "ports").value("ports").toArray()) {
        jsonDevices.append(port.toObject().value("device").toString());
    }
    EXPECT_EQ(jsonDevices, textDevices);
}

// A command that fails prints no document: its messages on standard error and its exit status
// are the text ones, and no file is written.
TEST_F(JsonEndToEnd, FailuresPrintNoDocumentAndKeepTheirStatus) {
    const QString damaged = file("damaged.qcap");
    ASSERT_TRUE(writeBytes(damaged, "quonstrel-capture 1\nchannel 1 Active=On\n"));
    VirtualProbeProcess silent({"--fault", "silent"});
    ASSERT_FALSE(silent.device().empty());
    struct Case {
        QStringList arguments;
        bool probe;
        int exitCode;
    };
    const std::vector<Case> cases{
        {{"show", file("missing.qcap"), "--save", file("out.qcap")}, false, 4},
        {{"show", damaged, "--save", file("out.qcap")}, false, 3},
        {{"compare", file("missing.qcap"), m_golden}, false, 4},
        {{"version"}, true, 1},
        {{"get-config"}, true, 1},
        {{"download", "--save", file("out.qcap")}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const auto run = [&](const QStringList& arguments) {
            return c.probe ? cli(silent, arguments) : cliWithoutProbe(arguments);
        };
        const CliRun text = run(c.arguments);
        const CliRun json = run(c.arguments + QStringList{"--json"});
        EXPECT_EQ(text.exitCode, c.exitCode) << text.err.constData();
        EXPECT_EQ(json.exitCode, c.exitCode) << json.err.constData();
        EXPECT_EQ(json.out, "");
        EXPECT_FALSE(json.err.isEmpty());
        EXPECT_EQ(json.err, text.err);
        EXPECT_FALSE(QFile::exists(file("out.qcap")));
    }
    // Standard output is the document's: an output there too is wrong usage.
    const CliRun clash = cliWithoutProbe({"show", m_golden, "--json", "--csv", "-"});
    EXPECT_EQ(clash.exitCode, 2);
    EXPECT_EQ(clash.out, "");
    EXPECT_TRUE(clash.err.startsWith("quonstrel-cli: con --json la salida estándar es el "
                                     "documento JSON: --csv no puede ser -\n"))
        << clash.err.constData();
}

// A program other than Qt reads the document: python's own JSON module, the exact times kept.
TEST_F(JsonEndToEnd, PythonReadsTheDocument) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    ASSERT_FALSE(python.isEmpty()) << "python3 is installed by scripts/deps.sh";
    VirtualProbeProcess moved({"--shift-edge", "1:21:2.2"});
    ASSERT_FALSE(moved.device().empty());
    const CliRun run = cli(moved, {"download", "--json", "--stats", "--expect", m_golden});
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();

    QProcess tool;
    tool.start(python, {QStringLiteral("-m"), QStringLiteral("json.tool")});
    ASSERT_TRUE(tool.waitForStarted());
    tool.write(run.out);
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    const QByteArray reformatted = tool.readAllStandardOutput();
    EXPECT_TRUE(reformatted.contains("\"delta_us\": 2.2")) << reformatted.constData();
    EXPECT_TRUE(reformatted.contains("\"current_us\": 101002.2")) << reformatted.constData();
    EXPECT_EQ(QJsonDocument::fromJson(reformatted).object(), documentOf(run, "download"));
}

// Read by a program (a pipe here) the document is one line; indented with --json=pretty, and on
// a terminal, where a person reads it. The facts are the same in every layout.
TEST_F(JsonEndToEnd, CompactForProgramsIndentedForPeople) {
    const CliRun piped = cliWithoutProbe({"show", m_golden, "--json", "--stats"});
    ASSERT_EQ(piped.exitCode, 0) << piped.err.constData();
    EXPECT_EQ(piped.out.count('\n'), 1) << piped.out.constData();
    EXPECT_FALSE(piped.out.contains("\": ")) << "blanks after a key";
    const QJsonObject facts = documentOf(piped, "show");

    const CliRun pretty = cliWithoutProbe({"show", m_golden, "--stats", "--json=pretty"});
    ASSERT_EQ(pretty.exitCode, 0) << pretty.err.constData();
    EXPECT_TRUE(pretty.out.startsWith("{\n    \"")) << pretty.out.constData();
    EXPECT_EQ(documentOf(pretty, "show"), facts);

    // On a terminal: the small document of ports, which the terminal holds until it is read.
    const CliRun ports = cliWithoutProbe({"ports", "--json=pretty"});
    ASSERT_EQ(ports.exitCode, 0) << ports.err.constData();
    EXPECT_TRUE(ports.out.startsWith("{\n    \"")) << ports.out.constData();
    probesim::PseudoTerminal terminal;
    std::string error;
    ASSERT_TRUE(terminal.open(error)) << error;
    CliSetup setup;
    setup.standardOutputFile = QString::fromStdString(terminal.devicePath());
    const CliRun shown = runCli({"ports", "--json"}, work(), QString(), setup);
    EXPECT_EQ(shown.exitCode, 0) << shown.err.constData();
    QByteArray onTerminal;
    char buffer[4096];
    for (ssize_t n = 0; (n = ::read(terminal.masterFd(), buffer, sizeof buffer)) > 0;) {
        onTerminal.append(buffer, n);
    }
    EXPECT_EQ(onTerminal, ports.out);
}

} // namespace
