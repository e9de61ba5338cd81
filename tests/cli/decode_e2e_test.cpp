// quonstrel-cli --decode, --decoded-csv and decoders, run for real: through the decoder host on
// the real library where it is built, and with a stand-in host that is missing or fails.
#include "tests/cli/cli_fixture.h"
#include "tests/support/file_bytes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The report's headings and the JSON repeat this text exactly as given, so the tests build what
// they expect from it. The bit rate matches the recorded capture; another rate would decode to
// other characters.
constexpr char kUart[] = "uart:baudrate=9600:rx=Canal1:format=ascii";

// Runs the tool with the real decoder host, and skips where that host isn't built. The class
// derived from it replaces the host with a script or with a missing file, and so runs everywhere.
class DecodeEndToEnd : public CliEndToEnd {
protected:
    void SetUp() override {
        CliEndToEnd::SetUp();
        // Skipping here keeps the test's body from running at all. The flag is read at this point,
        // so it must be set before SetUp.
        if (!std::filesystem::exists(binFolder() + "/quonstrel-decode") && !m_standIn) {
            GTEST_SKIP() << "quonstrel-decode is not built here (no libsigrokdecode-dev)";
        }
    }
    // The variable belongs to the whole test process and is inherited by the programs it starts,
    // so one left set would give the next test the wrong host.
    void TearDown() override { ::unsetenv("QUONSTREL_DECODE_HOST"); }

    // The virtual probe's UART capture, downloaded and saved as a capture file.
    QString uartCapture() {
        // The probe is needed only until its capture is saved; the tests then read the file with
        // cliWithoutProbe.
        VirtualProbeProcess probe(
            {"--capture", QUONSTREL_SOURCE_DIR "/tools/probe-sim/captures/uart-hola.cap"});
        const QString saved = file("uart.qcap");
        const CliRun download = cli(probe, {"download", "--save", saved});
        // EXPECT and not ASSERT: an ASSERT returns without a value, which a function returning a
        // QString can't do.
        EXPECT_EQ(download.exitCode, 0) << download.err.constData();
        return saved;
    }
    // A host of the test's own: a shell script run with the host's arguments.
    void standInHost(const std::string& script) {
        const std::string host = m_dir.file("host.sh");
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before it is run.
        std::ofstream(host) << "#!/bin/sh\n" << script << "\n";
        // Without the execute permission the script couldn't be started as a program.
        std::filesystem::permissions(host, std::filesystem::perms::owner_all);
        ::setenv("QUONSTREL_DECODE_HOST", host.c_str(), 1);
    }
    bool m_standIn = false;
};

class StandInHost : public DecodeEndToEnd {
protected:
    // Set in the constructor because the framework builds the fixture before it calls SetUp, which
    // reads the flag.
    StandInHost() { m_standIn = true; }
};

TEST_F(DecodeEndToEnd, DownloadDecodesIntoTheReportTheCsvAndJson) {
    VirtualProbeProcess probe(
        {"--capture", QUONSTREL_SOURCE_DIR "/tools/probe-sim/captures/uart-hola.cap"});
    const CliRun run = cli(probe, {"download", "--decode", kUart, "--report", file("report.txt"),
                                   "--decoded-csv", file("decoded.csv"), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QByteArray report = fileBytes(file("report.txt"));
    EXPECT_TRUE(report.contains(QByteArray("\nDecodificado uart (") + kUart + ")\n"))
        << report.constData();
    // Times are in microseconds: sample 5521 at 5 MHz is 5521 / 5 = 1104.2.
    EXPECT_TRUE(report.contains("\n      1104.2  rx-data           H\n")) << report.constData();
    const QByteArray csv = fileBytes(file("decoded.csv"));
    EXPECT_TRUE(csv.startsWith("decodificador,fila,inicio_us,fin_us,texto\n"));
    // The same byte from start to end: 1937.6 - 1104.2 = 833.4 µs, which is eight bits at 9600
    // baud, to the nearest samples.
    EXPECT_TRUE(csv.contains("\nuart,rx-data,1104.2,1937.6,H\n")) << csv.constData();
    // A line feed isn't printable, so the ascii format writes it as its code in brackets, and the
    // row stays on one line.
    EXPECT_TRUE(csv.contains("\nuart,rx-data,6104.2,6937.6,[0A]\n")) << csv.constData();

    // With --json standard output must be nothing but the document; any other text there would
    // fail to parse and leave this object empty.
    const QJsonObject decoded =
        QJsonDocument::fromJson(run.out).object().value("decoded").toObject();
    EXPECT_EQ(decoded.value("stacks").toArray(), QJsonArray{kUart});
    EXPECT_EQ(decoded.value("samplerate_hz").toDouble(), 5e6);
    QString text;
    for (const QJsonValue& value : decoded.value("annotations").toArray()) {
        const QJsonObject a = value.toObject();
        // The stack says Canal1, while the JSON gives the channel as a number.
        EXPECT_EQ(a.value("channel").toInt(), 1);
        // The decoder also gives annotations of other classes, such as start and stop bits; only
        // the data bytes spell the message.
        if (a.value("class").toString() == "rx-data") {
            text += a.value("texts").toArray().at(0).toString();
        }
    }
    EXPECT_EQ(text, "HOLA[0A]");
    EXPECT_TRUE(decoded.value("failures").toArray().isEmpty());
}

TEST_F(DecodeEndToEnd, ShowTakesSeveralStacksAndPrintsTheReport) {
    const QString capture = uartCapture();
    // Both stacks read the same channel, one naming it Canal1 and the other 1. The second has the
    // wrong rate for this signal, which still isn't a failure: the status stays 0 and it gets its
    // section.
    const CliRun run = cliWithoutProbe(
        {"show", capture, "--decode", kUart, "--decode", "uart:baudrate=19200:rx=1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.startsWith(" \n[ Channel 1 ]\n")) << run.out.constData();
    EXPECT_TRUE(run.out.contains(QByteArray("Decodificado uart (") + kUart + ")"));
    EXPECT_TRUE(run.out.contains("Decodificado uart (uart:baudrate=19200:rx=1)"));
}

// check decodes the capture it judges: the sections close its --report, after the verdicts.
TEST_F(DecodeEndToEnd, CheckEndsItsReportWithTheDecodedSections) {
    const QString capture = uartCapture();
    const QString rules = file("uart.toml");
    // One edge is enough to satisfy the rule, so the verdict can't be what makes this run fail.
    ASSERT_TRUE(writeBytes(rules, "[[rule]]\nchannel = 1\nmeasure = \"edges\"\nmin = 1\n"));
    const CliRun run = cliWithoutProbe({"check", rules, capture, "--decode", kUart, "--report",
                                        file("rules.txt"), "--decoded-csv", file("d.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QByteArray report = fileBytes(file("rules.txt"));
    const qsizetype verdicts = report.indexOf("Reglas: 1 de 1 cumplidas\n");
    const qsizetype section = report.indexOf(QByteArray("\nDecodificado uart (") + kUart + ")\n");
    // Needed beside the next check: a missing verdict gives -1, and any section found would come
    // after that.
    EXPECT_GE(verdicts, 0) << report.constData();
    EXPECT_GT(section, verdicts) << report.constData();
    EXPECT_TRUE(report.contains("\n      1104.2  rx-data           H\n")) << report.constData();
    EXPECT_TRUE(fileBytes(file("d.csv")).contains("\nuart,rx-data,1104.2,1937.6,H\n"));
    // Printed verdicts stay as they were: the sections go only into the report.
    EXPECT_FALSE(run.out.contains("Decodificado")) << run.out.constData();
}

TEST_F(DecodeEndToEnd, RefusedStacksAreWrongUsageAndWriteNothing) {
    const QString capture = uartCapture();
    // The first stack is malformed text; the others are well formed and fail on a name, a channel
    // or a channel left out.
    const struct {
        const char* stack;
        const char* words;
    } cases[] = {
        {"uart:rx", "'rx' de uart no tiene la forma clave=valor"},
        {"nosuchdecoder", "No module named 'nosuchdecoder'"},
        {"uart:bogus=1", "Protocol decoder UART has no channel 'bogus'."},
        {"uart:rx=Canal4", "rx=Canal4 no es una opción del decodificador ni un canal"},
        {"i2c:scl=1", "Required channel 'sda'"},
    };
    for (const auto& c : cases) {
        const CliRun run = cliWithoutProbe(
            {"show", capture, "--decode", c.stack, "--report", file("refused.txt")});
        EXPECT_EQ(run.exitCode, 2) << c.stack;
        EXPECT_TRUE(run.err.contains(c.words)) << c.stack << ": " << run.err.constData();
        // The stacks must be refused before any output is opened. The name is shared by all the
        // rows, so a file written by one shows in the later ones too.
        EXPECT_FALSE(std::filesystem::exists(m_dir.file("refused.txt"))) << c.stack;
    }
    const CliRun alone = cliWithoutProbe({"show", capture, "--decoded-csv", file("x.csv")});
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_TRUE(alone.err.contains("--decoded-csv solo vale con --decode"));
}

TEST_F(DecodeEndToEnd, DecodersListsWhatFitsThreeChannels) {
    const CliRun run = cliWithoutProbe({"decoders"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // The line break before the name and the spaces after it pin it to the start of an entry, so a
    // mention inside a description doesn't count.
    EXPECT_TRUE(run.out.contains("\nuart  ")) << run.out.left(400).constData();
    EXPECT_TRUE(run.out.contains("    baudrate=115200  Baud rate\n"));
    EXPECT_TRUE(run.out.contains("\neeprom24xx  ")); // stacked on i2c
    EXPECT_TRUE(run.out.contains("    sobre: i2c\n"));
    // JTAG needs four lines.
    EXPECT_FALSE(run.out.contains("\njtag  "));
}

TEST_F(StandInHost, WithoutTheLibraryItSaysWhatToInstall) {
    const QString capture = uartCapture();
    ::setenv("QUONSTREL_DECODE_HOST", m_dir.file("absent").c_str(), 1);
    // One command that decodes and one that lists: both need the host, and both must name the
    // package to install.
    for (const QStringList& arguments :
         {QStringList{"show", capture, "--decode", kUart, "--report", file("r.txt")},
          QStringList{"decoders"}}) {
        const CliRun run = cliWithoutProbe(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("instale el paquete quonstrel-decode")) << run.err.constData();
        EXPECT_FALSE(std::filesystem::exists(m_dir.file("r.txt")));
    }
    // Nothing decoded, nothing needed.
    EXPECT_EQ(cliWithoutProbe({"show", capture, "--report", file("r.txt")}).exitCode, 0);
}

TEST_F(StandInHost, ADecoderThatFailsLeavesTheOtherOutputsWritten) {
    const QString capture = uartCapture();
    // Called with check, the script accepts the stack. Otherwise it first reads all its input, so
    // the tool isn't cut off while writing, and then prints tab-separated records: the rate, one
    // annotation and a failure at sample 5000, which is 5000 / 5 = 1000 µs.
    standInHost("[ \"$1\" = check ] && exit 0\ncat > /dev/null\n"
                "printf 'rate\\t5000000\\t1\\n'\n"
                "printf 'ann\\t0\\tuart\\t0\\trx-data\\trx-data\\t5521\\t9688\\tH\\n'\n"
                "printf 'failed\\t0\\tuart\\t5000\\tException: boom\\n'");
    const CliRun run =
        cliWithoutProbe({"show", capture, "--decode", "uart:rx=1", "--report", file("r.txt"),
                         "--decoded-csv", file("d.csv"), "--vcd", file("c.vcd")});
    // Not the 2 of a refused stack: this one was accepted and failed while decoding.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("El decodificador uart falló en 1000 µs: Exception: boom"))
        << run.err.constData();
    EXPECT_TRUE(fileBytes(file("r.txt")).contains("El decodificador uart falló en 1000 µs"));
    // What was decoded before the failure is kept: samples 5521 and 9688 become 1104.2 and 1937.6
    // µs.
    EXPECT_TRUE(fileBytes(file("d.csv")).contains("uart,rx-data,1104.2,1937.6,H"));
    // A VCD file opens with a keyword that begins with a dollar sign, so this shows that the
    // waveform was written too.
    EXPECT_TRUE(fileBytes(file("c.vcd")).startsWith("$"));
}

} // namespace
