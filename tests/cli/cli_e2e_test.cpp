/*
 * Runs the quonstrel-cli program as a process of its own and checks what it prints, which files it
 * writes and its exit code. Most tests start a VirtualProbeProcess, some with a chosen capture or
 * fault, run the tool on its device and examine the resulting CliRun. Expected reports are built
 * with the program's own parsing and report code, so a few rows are also written out literally.
 * The exit codes expected are 0 for success, 1 for no complete reply, 2 for wrong usage, 3 for a
 * malformed reply, and 4 for a port, file or output that fails.
 */
#include "capture/channel_data.h"
#include "capture/trim.h"
#include "probe/config_reply.h"
#include "probe/value_table.h"
#include "reports/values_report.h"
#include "settings/ini_file.h"
#include "tests/capture/demo_statistics.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/bin_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/timeouts.h"
#include "tests/support/tiny_file_system.h"
#include "tests/support/unprivileged.h"
#include "tests/support/virtual_probe_process.h"
#include "tools/probe-sim/demo_capture.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The standard error text expected when a command exits 1. A reply that overruns --reply-limit
// puts one more line before it.
const QByteArray kNoHardware = "ERROR : No puedo conectar con Hardware : PIC 18F4550";

// The demo capture's options: channel 1 rising edge with trigger, 2 rising edge, 3 falling edge.
constexpr probe::ConfigBytes kDemoOptions{209, 193, 161};

// Channel 1: pulses 1000-2000 and 3000-4000 µs, then a rise at 7000 µs that never falls;
// channel 2: 12000-14000 µs across a timer overflow; channel 3: low from 5000 to 6000 µs.
const std::vector<std::string> kCaptureLines{
    "{0001 1 00000 05000 1 00000 10000}", "{0002 2 00000 60000 1 00000 20000}",
    "{0003 1 00000 15000 3 00000 25000}", "{0004 3 00000 30000 2 00001 04464}",
    "{0005 1 00000 35000              }",
};

// A file that cannot be opened gives the marker text instead of an empty array, so a missing file
// cannot pass for an empty one and the failed comparison shows the reason.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Replaces whatever the file held. ASSERT_TRUE needs a function that returns void, and when it
// fails it leaves this helper, not the test that called it.
void putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Drops the one empty piece that split leaves after a final newline: "a\nb\n" gives two entries.
// Empty output gives an empty list, which the ports test relies on, while blank lines inside the
// text are kept.
QStringList lines(const QByteArray& text) {
    QStringList result = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.back().isEmpty()) {
        result.pop_back();
    }
    return result;
}

// The values report of the given capture lines under the given options, trimmed when asked,
// built by the window's own parser, trim and report code.
QByteArray expectedReport(const probe::ConfigBytes& options, const std::vector<std::string>& x,
                          const std::optional<capture::TrimLimits>& trim = std::nullopt) {
    // Starts from zeroed channels and applies the options before the table, the same "C" then "X"
    // order in which a download gets them. An empty vector gives the report of a probe with no
    // edges.
    capture::Channels channels{};
    probe::applyConfigBytes(channels, options);
    probe::applyValueTable(channels, probe::parseValueTable(x));
    if (trim) {
        // A trim that was not applied would leave the whole capture as the expected text, so it is
        // reported here and not left to a confusing mismatch later.
        EXPECT_TRUE(capture::trimCapture(channels, *trim).applied);
    }
    QByteArray text;
    for (const std::string& line : reports::valuesReport(channels)) {
        text += QByteArray::fromStdString(line) + '\n';
    }
    return text;
}

TEST_F(CliEndToEnd, VersionPrintsTheFirmwareVersion) {
    VirtualProbeProcess probe({"--version", "V3 de prueba"});
    // An empty device name means there is no virtual probe to talk to, so the test stops here and
    // does not go on to blame the tool.
    ASSERT_FALSE(probe.device().empty());
    const CliRun run = cli(probe, {"version"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, "V3 de prueba\n");
    EXPECT_EQ(run.err, "");
    // As the window does, the exchange's trace is left in the working folder.
    QFile trace(work() + QStringLiteral("/Quonstrel.trc"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    // The trace is compared whole: "W" is the version request, the reply is logged with its braces
    // and its "^" end mark, and the trace's own lines end in CR LF.
    EXPECT_EQ(trace.readAll(), QByteArray("Transmit: W\r\nReceive: {V3 de prueba}^\r\n"));
}

TEST_F(CliEndToEnd, ResetEmptiesTheProbesTable) {
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    const CliRun before = cli(probe, {"download"});
    ASSERT_EQ(before.exitCode, 0) << before.err.constData();
    // Shows that the table held edges before the reset. Without this the last comparison would
    // also pass on a probe that had been empty from the start.
    EXPECT_NE(before.out, expectedReport(kDemoOptions, {}));

    const CliRun reset = cli(probe, {"reset"});
    EXPECT_EQ(reset.exitCode, 0) << reset.err.constData();
    EXPECT_EQ(reset.out, "");

    const CliRun after = cli(probe, {"download"});
    EXPECT_EQ(after.exitCode, 0) << after.err.constData();
    // The options lines are still those of the demo, so the reset clears the edges and leaves the
    // configuration alone.
    EXPECT_EQ(after.out, expectedReport(kDemoOptions, {}));
}

TEST_F(CliEndToEnd, GetConfigPrintsEachChannelsOptionsLine) {
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    const CliRun run = cli(probe, {"get-config"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // The bytes read from the top bit down as Active 128, Raise 64, Fall 32, Trigger 16 and Invert
    // 8. 209 is 128+64+16+1, so Active, Raise and Trigger are on; 161 is 128+32+1, so Active and
    // Fall are.
    EXPECT_EQ(lines(run.out), (QStringList{
                                  "Channel1 Active=On Raise=On Fall=Off Trigger=On Invert=Off",
                                  "Channel2 Active=On Raise=On Fall=Off Trigger=Off Invert=Off",
                                  "Channel3 Active=On Raise=Off Fall=On Trigger=Off Invert=Off",
                              }));
}

TEST_F(CliEndToEnd, SetConfigUploadsWhatGetConfigReadsBack) {
    // The low three bits are not options: 7, 199 and 255 upload the same as 0, 192 and 248.
    for (const QStringList& bytes : {QStringList{"0", "192", "248"}, {"7", "199", "255"}}) {
        SCOPED_TRACE(bytes.join(' ').toStdString());
        // A new probe for each set of bytes starts again from the demo options, so the second set
        // cannot pass on what the first one left behind.
        VirtualProbeProcess probe;
        ASSERT_FALSE(probe.device().empty());
        const CliRun set = cli(probe, QStringList{"set-config"} + bytes);
        EXPECT_EQ(set.exitCode, 0) << set.err.constData();
        // The confirmation shows the bytes as sent, with the low three bits cleared: 199 is 192+7
        // and is printed as 192. The text is decoded from UTF-8 first because it holds a character
        // outside ASCII.
        EXPECT_EQ(QString::fromUtf8(set.out),
                  QStringLiteral("¡Enviado! Channel1=0 Channel2=192 Channel3=248\n"));

        const CliRun get = cli(probe, {"get-config"});
        EXPECT_EQ(get.exitCode, 0) << get.err.constData();
        // Read back by a second run of the tool, so the values come from the probe and not from
        // anything the first run remembered.
        EXPECT_EQ(lines(get.out),
                  (QStringList{
                      "Channel1 Active=Off Raise=Off Fall=Off Trigger=Off Invert=Off",
                      "Channel2 Active=On Raise=On Fall=Off Trigger=Off Invert=Off",
                      "Channel3 Active=On Raise=On Fall=On Trigger=On Invert=On",
                  }));
    }
}

TEST_F(CliEndToEnd, DownloadPrintsTheValuesReport) {
    VirtualProbeProcess probe({"--capture", captureFile(kCaptureLines)});
    ASSERT_FALSE(probe.device().empty());
    const CliRun run = cli(probe, {"download"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expectedReport(kDemoOptions, kCaptureLines));

    const QStringList report = lines(run.out);
    // Written out by hand because expectedReport uses the same report code as the tool and would
    // agree with a mistake in it. The timer counts 5 ticks per µs, so 5000 and 10000 ticks are
    // 1000 and 2000 µs, a pulse of 1000.
    EXPECT_EQ(
        report.mid(0, 9),
        (QStringList{" ", "[ Channel 1 ]", " ", "Active=On Raise=On Fall=Off Trigger=On Invert=Off",
                     " ", "   == Raise == == Fall ===    Raise   Fall  Pulso",
                     "Nº nRTCC nTime nRTCC nTime    en uS  en uS  en uS",
                     "== ===== ===== ===== ===== . ====== ====== ======",
                     " 0     0  5000     0 10000 .   1000   2000   1000"}));
    // The rise that never fell, and channel 3 in falling-edge mode, falling time first.
    EXPECT_TRUE(report.contains(" 2     0 35000     0     0 .   7000      0   7000"));
    // 25000 / 5 = 5000 µs and 30000 / 5 = 6000 µs. The first edge of this pair is the fall, yet it
    // still takes the first columns.
    EXPECT_TRUE(report.contains(" 0     0 25000     0 30000 .   5000   6000   1000"));
    // The fall has one timer overflow, so its time is (1 * 65536 + 4464) / 5 = 70000 / 5 = 14000
    // µs. Leaving out the overflow would put it before its own rise at 12000 µs.
    EXPECT_TRUE(report.contains(" 0     0 60000     1  4464 .  12000  14000   2000"));
}

TEST_F(CliEndToEnd, ReportGoesToAFileOrToStandardOutput) {
    VirtualProbeProcess probe({"--capture", captureFile(kCaptureLines)});
    ASSERT_FALSE(probe.device().empty());
    const QByteArray expected = expectedReport(kDemoOptions, kCaptureLines);

    const CliRun toFile = cli(probe, {"download", "--report", file("report.txt")});
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err.constData();
    // With a file named, the report must not be echoed to standard output as well.
    EXPECT_EQ(toFile.out, "");
    QFile report(file("report.txt"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(report.readAll(), expected);

    // A lone "-" stands for standard output, which must give the same bytes as giving no --report
    // at all.
    const CliRun dash = cli(probe, {"download", "--report", "-"});
    EXPECT_EQ(dash.exitCode, 0) << dash.err.constData();
    EXPECT_EQ(dash.out, expected);
}

TEST_F(CliEndToEnd, PngIsTheDiagramAtTheChosenScale) {
    VirtualProbeProcess probe({"--capture", captureFile(kCaptureLines)});
    ASSERT_FALSE(probe.device().empty());
    // Scale 4, "1 mS": 10 µs per pixel, so 1000 µs is x 100.
    const CliRun run =
        cli(probe, {"download", "--png", file("d.png"), "--scale", "4", "--report", file("r")});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, "");
    // Both outputs come from the one download: asking for the diagram does not take the place of
    // the report.
    EXPECT_TRUE(QFile::exists(file("r")));

    const QImage image(file("d.png"));
    ASSERT_FALSE(image.isNull());
    // The last edge, 14000 µs, is x 1400: the 500-pixel background widened by nine tiles.
    EXPECT_EQ(image.size(), QSize(1400, 415));
    const QColor cyan(0, 255, 255);
    const QColor green(0, 255, 0);
    const QColor yellow(255, 255, 0);
    // At 10 µs per pixel, x 150 is 1500 µs, the middle of the pulse. The points checked on level
    // lines lie well away from an edge, so a shift of a pixel or two does not decide the result.
    EXPECT_EQ(image.pixelColor(150, 25), cyan);    // channel 1 high, 1000-2000 µs
    EXPECT_EQ(image.pixelColor(250, 116), cyan);   // and low again until 3000 µs
    EXPECT_EQ(image.pixelColor(100, 70), cyan);    // its rising edge
    // Same height as the edge point above but inside the pulse: the trace is an outline, and a
    // filled pulse would fail here.
    EXPECT_NE(image.pixelColor(150, 70), cyan);    // background inside the pulse
    EXPECT_EQ(image.pixelColor(1300, 150), green); // channel 2 high, 12000-14000 µs
    EXPECT_EQ(image.pixelColor(550, 365), yellow); // channel 3 low, 5000-6000 µs
    EXPECT_EQ(image.pixelColor(450, 276), yellow); // and high before it
}

TEST_F(CliEndToEnd, TrimOptionsTrimTheCaptureBeforeEveryOutput) {
    VirtualProbeProcess probe({"--capture", captureFile(kCaptureLines)});
    ASSERT_FALSE(probe.device().empty());
    // From 2 ms on: channel 1's first pulse leaves. The capture ends at 14 ms, so the last 8 ms
    // take channel 1's last rise and channel 2's pulse.
    const CliRun run =
        cli(probe, {"download", "--trim-start", "2", "--trim-end=8", "--adjust", "--report",
                    file("r.txt"), "--png", file("d.png"), "--scale", "4"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, "");
    QFile report(file("r.txt"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    EXPECT_EQ(text,
              expectedReport(kDemoOptions, kCaptureLines, capture::TrimLimits{2000, 8000, true}));
    // Guards against both texts being the untrimmed report, which would make the comparison above
    // prove nothing.
    EXPECT_NE(text, expectedReport(kDemoOptions, kCaptureLines));
    // The pulse that was row 1 is now row 0, but its times are unchanged: 15000 / 5 is still 3000
    // µs from the start of the capture, not from the trim point.
    EXPECT_TRUE(lines(text).contains(" 0     0 15000     0 20000 .   3000   4000   1000"));

    // The diagram too: channel 1 is low through 1000-2000 µs and high through 3000-4000 µs,
    // and it ends with channel 3's rise at 6000 µs.
    const QImage image(file("d.png"));
    ASSERT_FALSE(image.isNull());
    const QColor cyan(0, 255, 255);
    EXPECT_NE(image.pixelColor(150, 25), cyan);
    EXPECT_EQ(image.pixelColor(350, 25), cyan);
    // 6000 µs at 10 µs per pixel. An untrimmed diagram would be 1400 pixels wide.
    EXPECT_EQ(image.width(), 600);

    // Without trim options the same download is listed whole.
    const CliRun whole = cli(probe, {"download"});
    EXPECT_EQ(whole.out, expectedReport(kDemoOptions, kCaptureLines));
}

TEST_F(CliEndToEnd, PngTooWideIsItsFirstColumnsAndSaysSo) {
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    // The demo's second of edges at "50 uS" is about two million pixels wide.
    const CliRun run = cli(probe, {"download", "--png", "-", "--scale", "0"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // The cut is a notice and not a failure, so the exit code stays 0. It has to go to standard
    // error because standard output is carrying the image.
    EXPECT_TRUE(run.err.contains("1600")) << run.err.constData();
    QImage image;
    // The whole of standard output must load as one PNG, so a single line of text before the image
    // would break this.
    ASSERT_TRUE(image.loadFromData(run.out, "PNG"));
    EXPECT_EQ(image.size(), QSize(1600, 415));
}

// The statistics of the demo's known waveforms.
TEST_F(CliEndToEnd, StatsOfTheDemoCaptureAreItsWaveforms) {
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    QStringList expected;
    for (const std::string& line : capture_test::kDemoStatisticsLines) {
        expected << QString::fromStdString(line);
    }
    const CliRun run = cli(probe, {"download", "--stats"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.err, "");
    // The comparison covers all of the output: with --stats and no --report, the values report is
    // not printed along with the statistics.
    EXPECT_EQ(lines(run.out), expected);

    // Beside a file output the statistics still go to standard output.
    const CliRun withReport = cli(probe, {"download", "--report", file("r.txt"), "--stats"});
    EXPECT_EQ(withReport.exitCode, 0) << withReport.err.constData();
    EXPECT_EQ(lines(withReport.out), expected);
    EXPECT_TRUE(QFile(file("r.txt")).size() > 0);
}

TEST_F(CliEndToEnd, ProbeThatDoesNotAnswerExitsOne) {
    const std::vector<QStringList> commands{
        {"version"}, {"reset"}, {"get-config"}, {"set-config", "0", "0", "0"}};
    // One silent probe serves every command here, since it stays open and just never replies.
    VirtualProbeProcess silent({"--fault", "silent"});
    ASSERT_FALSE(silent.device().empty());
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const CliRun run = cli(silent, command);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.contains(kNoHardware)) << run.err.constData();
    }
    // "C" unanswered ends the download there: the tool has no options of its own to go on
    // with, and three empty channels are no capture. Nothing is written.
    putFile(file("report.txt"), "the last report");
    // The file from the last download must come through both runs unchanged: the one that does not
    // name it and the one that was going to replace it.
    for (const QStringList& outputs : {QStringList{}, {"--report", file("report.txt")}}) {
        const CliRun download = cli(silent, QStringList{"download"} + outputs);
        EXPECT_EQ(download.exitCode, 1);
        EXPECT_EQ(download.out, "");
        EXPECT_EQ(download.err, kNoHardware + '\n');
        EXPECT_EQ(fileBytes(file("report.txt")), "the last report");
        // Only "C" was sent; "X", which asks for the table, never was. The trace holds a single
        // request even after several runs in this folder, so each run starts it afresh.
        EXPECT_EQ(fileBytes(work() + "/Quonstrel.trc"), "Transmit: C\r\n");
    }
}

TEST_F(CliEndToEnd, AProbeThatHangsUpIsOneCaseForEveryCommand) {
    const std::vector<QStringList> commands{{"version"},
                                            {"reset"},
                                            {"get-config"},
                                            {"set-config", "0", "0", "0"},
                                            {"download", "--report", file("report.txt")}};
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        // A new probe for each command, so that each one meets the hang-up itself and not a device
        // that has already gone.
        VirtualProbeProcess hangup({"--fault", "hangup"});
        ASSERT_FALSE(hangup.device().empty());
        const CliRun run = cli(hangup, command);
        // Exit code 4 and not 1: a device that disappears is treated like a port that cannot be
        // used, not like a probe that is slow or silent.
        EXPECT_EQ(run.exitCode, 4);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(QString::fromUtf8(run.err),
                  QStringLiteral("quonstrel-cli: El dispositivo de la sonda %1 ha desaparecido\n")
                      .arg(QString::fromStdString(hangup.device())));
        EXPECT_FALSE(QFile::exists(file("report.txt")));
    }
}

TEST_F(CliEndToEnd, AFullTableAtTheLineRateDownloadsWithTheDefaultTimeOut) {
    // About 11 s on the wire: twice the time-out, but never silent for it.
    VirtualProbeProcess probe({"--capture", "full", "--pace"});
    ASSERT_FALSE(probe.device().empty());
    // Calls runCli with the bare arguments because cli adds a short --timeout, and this test is
    // about the tool's default one.
    const CliRun run =
        runCli({"--port", QString::fromStdString(probe.device()), "download"}, work());
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expectedReport(kDemoOptions, probesim::fullEdgeFrames()));
}

TEST_F(CliEndToEnd, AProbeThatStopsOrNeverEndsExitsOne) {
    VirtualProbeProcess stall({"--fault", "stall"});
    ASSERT_FALSE(stall.device().empty());
    const CliRun stalled = cli(stall, {"version"});
    EXPECT_EQ(stalled.exitCode, 1);
    EXPECT_EQ(stalled.out, "");
    // A reply that starts and then stops gives just the plain message. The line about the reply
    // not finishing belongs to the --reply-limit case below.
    EXPECT_EQ(stalled.err, kNoHardware + '\n');

    VirtualProbeProcess endless({"--fault", "endless"});
    ASSERT_FALSE(endless.device().empty());
    // The endless probe never falls silent, so the silence time-out cannot end this run. The
    // overall limit does, given in milliseconds and reported in seconds: 1000 becomes "1 s".
    const CliRun cut = cli(endless, {"--reply-limit", "1000", "version"});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_EQ(cut.out, "");
    EXPECT_EQ(QString::fromUtf8(cut.err),
              QStringLiteral("la respuesta no terminó en 1 s\n") + kNoHardware + '\n');
}

TEST_F(CliEndToEnd, BytesAfterTheOptionsReplyDoNotReachTheTable) {
    // A second end mark would end "X" at once with empty tables; a stray table line would be
    // row 0 of channel 1.
    for (const char* fault : {"double-end", "stray"}) {
        SCOPED_TRACE(fault);
        VirtualProbeProcess probe({"--capture", captureFile(kCaptureLines), "--fault", fault});
        ASSERT_FALSE(probe.device().empty());
        const CliRun run = cli(probe, {"download"});
        // Success is expected here: the extra bytes belong to the "C" exchange and must be
        // discarded before "X" is sent, not reported as a malformed reply.
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(run.out, expectedReport(kDemoOptions, kCaptureLines));
    }
}

TEST_F(CliEndToEnd, ASecondRunAfterAnAbandonedReplyWorks) {
    // The first run gives up one second into a 4.5 s table; the rest keeps coming.
    VirtualProbeProcess probe({"--pace"});
    ASSERT_FALSE(probe.device().empty());
    const CliRun first = cli(probe, {"--reply-limit", "1000", "download"});
    EXPECT_EQ(first.exitCode, 1);
    // Cut off by the whole bound, not by its 300 ms --timeout: the line never fell silent.
    EXPECT_EQ(QString::fromUtf8(first.err),
              QStringLiteral("la respuesta no terminó en 1 s\n") + kNoHardware + '\n');

    // Runs straight after the first with no pause, while the probe is still sending. The tool has
    // to let the old table run out before it sends "W", or it would take table rows for the
    // version.
    const CliRun second = cli(probe, {"version"});
    EXPECT_EQ(second.exitCode, 0) << second.err.constData();
    EXPECT_EQ(second.out, "QSIM-1.0\n");
    // The tail it waited out is in its trace, before its own command.
    QFile trace(work() + QStringLiteral("/Quonstrel.trc"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QByteArray text = trace.readAll();
    EXPECT_TRUE(text.startsWith("Receive: ")) << text.left(200).constData();
    // Bytes of the table in the middle of the reply: the trace writes the probe's CR and LF as
    // [13][10], so several rows stay on one line of the trace.
    EXPECT_TRUE(text.contains("}[13][10]{")) << text.left(200).constData();
    EXPECT_TRUE(text.endsWith("Transmit: W\r\nReceive: {QSIM-1.0}^\r\n"));
}

TEST_F(CliEndToEnd, MalformedReplyExitsThreeNamingLineAndField) {
    std::vector<std::string> bad = kCaptureLines;
    bad[1] = "{0002 2 0A0B1 60000 1 00000 20000}";
    VirtualProbeProcess probe({"--capture", captureFile(bad)});
    ASSERT_FALSE(probe.device().empty());
    const CliRun download = cli(probe, {"download"});
    EXPECT_EQ(download.exitCode, 3);
    EXPECT_EQ(download.out, "");
    EXPECT_TRUE(download.err.contains("Línea 2")) << download.err.constData();
    EXPECT_TRUE(download.err.contains("9-13")) << download.err.constData();
    EXPECT_TRUE(download.err.contains("'0A0B1'")) << download.err.constData();

    VirtualProbeProcess malformed({"--fault", "malformed"});
    ASSERT_FALSE(malformed.device().empty());
    // Both commands begin by reading the options, so the same bad reply stops both, and the
    // message names the "C" exchange it came from.
    for (const char* command : {"get-config", "download"}) {
        SCOPED_TRACE(command);
        const CliRun run = cli(malformed, {command});
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.contains("\"C\"")) << run.err.constData();
        EXPECT_TRUE(run.err.contains("'1A'")) << run.err.constData();
    }

    VirtualProbeProcess openFrame({"--fault", "open-frame"});
    ASSERT_FALSE(openFrame.device().empty());
    const CliRun version = cli(openFrame, {"version"});
    EXPECT_EQ(version.exitCode, 3);
    EXPECT_EQ(version.out, "");
    // The frame is opened and not closed properly, so the command reports a reply without data and
    // does not print a partial version.
    EXPECT_TRUE(version.err.contains("sin datos")) << version.err.constData();
}

TEST_F(CliEndToEnd, PortOrFileThatCannotBeOpenedExitsFour) {
    const CliRun noPort = cliWithoutProbe({"--port", file("no-such-device"), "version"});
    EXPECT_EQ(noPort.exitCode, 4);
    EXPECT_TRUE(noPort.err.contains("no-such-device")) << noPort.err.constData();

    VirtualProbeProcess probe({"--capture", captureFile(kCaptureLines)});
    ASSERT_FALSE(probe.device().empty());
    // The folder is not created on the way: a report path in a folder that does not exist is an
    // error naming that path.
    const CliRun noFolder = cli(probe, {"download", "--report", file("missing/report.txt")});
    EXPECT_EQ(noFolder.exitCode, 4);
    EXPECT_TRUE(noFolder.err.contains("missing/report.txt")) << noFolder.err.constData();

    // Without its bitmaps the tool cannot draw the diagram, so the command fails before it
    // writes anything, the report it could have made included.
    putFile(file("report.txt"), "the last report");
    // runCli is used directly so that another copy of the program can be run; the short time-out
    // that cli would add is therefore passed by hand.
    const CliRun noImages =
        runCli({QStringLiteral("--port"), QString::fromStdString(probe.device()),
                QStringLiteral("--timeout"), QString::number(kShortReplyTimeoutMs),
                QStringLiteral("download"), QStringLiteral("--report"), file("report.txt"),
                QStringLiteral("--png"), file("d.png")},
               QString::fromStdString(m_dir.path()), toolWithoutImages());
    EXPECT_EQ(noImages.exitCode, 4);
    // The message names the bitmap and not d.png, since the output file is not where the problem
    // lies.
    EXPECT_TRUE(noImages.err.contains("IMG_CRONOGRAMA.bmp")) << noImages.err.constData();
    EXPECT_FALSE(QFile::exists(file("d.png")));
    EXPECT_EQ(fileBytes(file("report.txt")), "the last report");
}

TEST_F(CliEndToEnd, OnAFullDiskTheCommandFailsAndTheOldFilesStay) {
    TinyFileSystem disk;
    SKIP_WITHOUT_TINY_FILE_SYSTEM(disk);
    VirtualProbeProcess probe({"--capture", captureFile(kCaptureLines)});
    ASSERT_FALSE(probe.device().empty());
    const QString report = QString::fromStdString(disk.file("report.txt"));
    const QString png = QString::fromStdString(disk.file("d.png"));
    const QString trace = QString::fromStdString(disk.file("Quonstrel.trc"));
    putFile(report, "the last report");
    putFile(png, "the last diagram");
    putFile(trace, "the last trace");
    // Must come after the three files are written, since nothing more fits afterwards. From here
    // on a replacement cannot be stored, and the question is whether the old contents survive.
    disk.fill();

    const CliRun run = cli(probe, {"download", "--report", report, "--png", png});
    EXPECT_EQ(run.exitCode, 4);
    // The whole text is compared, so the run gives one message, about the report, and does not go
    // on to a second one about the diagram. The trace of this run goes to the usual working
    // folder, which has room.
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("quonstrel-cli: No se puede escribir %1: No space left on device\n")
                  .arg(report));
    EXPECT_EQ(fileBytes(report), "the last report");
    EXPECT_EQ(fileBytes(png), "the last diagram");

    // The trace, written in the working folder, is a file like any other; the command whose
    // trace is lost fails, and writes none of its outputs, standard output included.
    const CliRun version = cli(probe, {"version"}, QString::fromStdString(disk.path()));
    EXPECT_EQ(version.exitCode, 4);
    EXPECT_EQ(version.out, "");
    // Outside the full disk, so the report itself could be written. Its absence shows that the
    // trace is stored before the outputs and that losing it stops the command.
    const QString elsewhere = file("elsewhere.txt");
    const CliRun download =
        cli(probe, {"download", "--report", elsewhere}, QString::fromStdString(disk.path()));
    EXPECT_EQ(download.exitCode, 4);
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_EQ(QString::fromUtf8(version.err),
              QStringLiteral("quonstrel-cli: No se puede escribir el fichero de traza "
                             "%1: No space left on device\n")
                  .arg(trace));
    EXPECT_EQ(fileBytes(trace), "the last trace");
}

TEST_F(CliEndToEnd, DevicesAndFifosAreWrittenInPlaceNeverReplaced) {
    VirtualProbeProcess probe({"--capture", captureFile(kCaptureLines)});
    ASSERT_FALSE(probe.device().empty());
    const QByteArray expected = expectedReport(kDemoOptions, kCaptureLines);
    const std::string null = deviceNode("null");
    std::filesystem::create_symlink(null, m_dir.path() / "null-link");
    const std::string fifo = m_dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // A tool that writes a new file and renames it over the target would turn the device, or the
    // link to it, into an ordinary file. The node is checked after each run, the link once at the
    // end.
    for (const std::string& target : {null, m_dir.file("null-link")}) {
        SCOPED_TRACE(target);
        const CliRun run = cli(probe, {"download", "--report", QString::fromStdString(target)});
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_TRUE(std::filesystem::is_character_file(null));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir.path() / "null-link"));

    QByteArray received;
    // Opening a FIFO for writing blocks until someone opens it for reading, so the reader has to
    // run alongside the tool. It gets the end of the data when the tool closes its end.
    std::thread reader([&] { received = fileBytes(QString::fromStdString(fifo)); });
    const CliRun toFifo = cli(probe, {"download", "--report", QString::fromStdString(fifo)});
    // received is filled by the other thread and may be read only after this join.
    reader.join();
    EXPECT_EQ(toFifo.exitCode, 0) << toFifo.err.constData();
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(CliEndToEnd, TheSameFileForTwoOutputsIsWrongUsage) {
    putFile(file("r"), "kept");
    // The link's target is relative to the folder that holds it, so it leads to the same "r". With
    // the plain name and the "/./" spelling, this shows that the files are compared and not just
    // the text of the paths.
    std::filesystem::create_symlink("r", m_dir.path() / "link");
    for (const QString& other :
         {file("r"), QString::fromStdString(m_dir.path().string() + "/./r"), file("link")}) {
        SCOPED_TRACE(other.toStdString());
        const CliRun run = cliWithoutProbe(
            {"--port", "/nonexistent", "download", "--report", file("r"), "--png", other});
        // 2 and not 4, although the port does not exist: the clash is found before the port is
        // opened.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains("--report y --png nombran el mismo fichero"))
            << run.err.constData();
    }
    // The refusal must also come before either output is opened for writing, which would have
    // emptied the file.
    EXPECT_EQ(fileBytes(file("r")), "kept");
}

TEST_F(CliEndToEnd, AFullStandardOutputFailsEveryCommandThatPrints) {
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    const QString full = QString::fromStdString(deviceNode("full"));
    const std::vector<QStringList> commands{
        {"version"},  {"get-config"},        {"set-config", "0", "0", "0"},
        {"download"}, {"version", "--json"}, {"download", "--json"}};
    CliSetup toFull;
    // On Linux each write to the "full" device fails with "No space left on device", so the tool
    // sees the error when its buffered text is really written out.
    toFull.standardOutputFile = full;
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const CliRun run = cli(probe, command, QString(), toFull);
        EXPECT_EQ(run.exitCode, 4);
        // Comparing the full text shows that the failure is reported once, with nothing else on
        // standard error, for plain and JSON output alike.
        EXPECT_EQ(run.err,
                  "quonstrel-cli: No se puede escribir la salida estándar: No space left on "
                  "device\n");
    }
    const CliRun help = runCli({"--help"}, work(), QString(), toFull);
    EXPECT_EQ(help.exitCode, 4);
    // A command that prints nothing has nothing to fail.
    EXPECT_EQ(cli(probe, {"reset"}, QString(), toFull).exitCode, 0);
}

TEST_F(CliEndToEnd, ControlCharactersFromTheProbeAreShownEscaped) {
    VirtualProbeProcess probe({"--version", "V1\x1b[2J\x07 \xe1"});
    ASSERT_FALSE(probe.device().empty());
    const CliRun run = cli(probe, {"version"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // ESC and BEL come out as a backslash, "x" and two upper-case hex digits, so the terminal does
    // not act on them. The byte E1 is printable, is read as Latin-1 "á" and is printed as UTF-8.
    EXPECT_EQ(QString::fromUtf8(run.out), QStringLiteral("V1\\x1B[2J\\x07 á\n"));
}

TEST_F(CliEndToEnd, WrongUsageExitsTwoWithTheUsage) {
    struct Case {
        QStringList arguments;
        QByteArray errorPart;
    };
    // A port that does not exist: usage is refused before any port is opened.
    const std::vector<Case> cases{
        {{}, "uso:"},
        {{"--port", "/nonexistent", "connect"}, "uso:"},
        {{"--port", "/nonexistent", "set-config", "1", "2"}, "uso:"},
        {{"show", "x.qcap", "--vcd", "-", "--csv", "-"}, "salida estándar"},
        {{"--port", "/nonexistent", "download", "--trim-start", "abc", "--report", "r.txt"},
         "quonstrel-cli: 'abc' is not a valid integer value"},
        {{"--port", "/nonexistent", "download", "--trim-end", "2147484"},
         "Eliminar mS al final: '2147484' está fuera del rango admitido, de -2147483 a "
         "2147483 mS."},
    };
    // Apart from the empty command line and "show", the cases name a port that would give exit
    // code 4 if it were opened, so exit code 2 proves the order of the checks. The last limit
    // comes from µs in 32 bits: 2147483 mS is 2147483000 µs and fits, 2147484 mS is past
    // 2147483647.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliRun run = cliWithoutProbe(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.contains(c.errorPart)) << run.err.constData();
    }
    // The "abc" case asked for r.txt relative to the working folder, and a refused command line
    // must not leave it behind.
    EXPECT_FALSE(QFile::exists(work() + QStringLiteral("/r.txt")));

    const CliRun help = cliWithoutProbe({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Asked for, the usage is the command's output and goes to standard output with code 0; in the
    // cases above it is an error and goes to standard error.
    EXPECT_TRUE(help.out.startsWith("uso: quonstrel-cli")) << help.out.constData();
    EXPECT_EQ(help.err, "");
}

TEST_F(CliEndToEnd, WithoutPortUsesTheWindowsSettingsFile) {
    VirtualProbeProcess probe({"--version", "desde-ajustes"});
    ASSERT_FALSE(probe.device().empty());
    // A copy of the tool beside a "quonstrel" settings file that names the probe.
    const QString copy = file("quonstrel-cli");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(binFolder() + "/quonstrel-cli"), copy));
    settings::IniFile(m_dir.file("quonstcfg")).writeString("Probe", "Device", probe.device());

    // No --port here: the tool has to find the device in "quonstcfg" beside its own executable,
    // which is why the copy is passed as the program to run.
    const CliRun run =
        runCli({"--timeout", QString::number(kShortReplyTimeoutMs), "version"}, work(), copy);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, "desde-ajustes\n");
}

// "ports" reads the system's list and opens nothing: on a machine with no serial port it
// prints nothing and says so, with any it prints each as one line of five fields.
TEST_F(CliEndToEnd, PortsListsTheSystemsSerialPortsAndDoesNotFailWithoutAny) {
    const CliRun run = cliWithoutProbe({"ports"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const QStringList listed = lines(run.out);
    if (listed.isEmpty()) {
        EXPECT_EQ(run.err, "quonstrel-cli: El sistema no informa de ningún puerto serie\n");
    } else {
        EXPECT_EQ(run.err, "");
    }
    for (const QString& line : listed) {
        // Four tabs separate five fields. On a machine without ports the list is empty and this
        // loop checks nothing.
        EXPECT_EQ(line.count(QLatin1Char('\t')), 4) << line.toStdString();
        EXPECT_TRUE(line.startsWith(QLatin1Char('/'))) << line.toStdString();
    }
    // No exchange with a probe takes place, so there is nothing to trace.
    EXPECT_FALSE(QFile::exists(work() + QStringLiteral("/Quonstrel.trc")));
}

// A machine with no serial port at all: the tool runs where /sys and /dev are empty (a mount
// namespace of its own, which needs root).
TEST_F(CliEndToEnd, PortsOnAMachineWithoutSerialPortsPrintsNothingAndSucceeds) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "emptying /sys and /dev for one process needs root";
    }
    // The mounts hide the real folders inside the new namespace only. Code 99 marks a mount that
    // failed, and exec replaces the shell so that the exit code seen by the test is the tool's
    // own.
    const QString hide = QStringLiteral(
        "mount -t tmpfs none /sys && mount -t tmpfs none /dev || exit 99; exec \"$0\" ports");
    // "unshare" is the program started here. The argument after the script becomes "$0" of the
    // shell, which is how the tool's path reaches the script without quoting trouble.
    const CliRun run = runCli({QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                               hide, QString::fromStdString(binFolder() + "/quonstrel-cli")},
                              work(), QStringLiteral("unshare"));
    // Codes that mean the surroundings could not be set up, such as 1 from unshare itself, skip
    // the test, because many containers do not allow mounts even to root.
    if (run.exitCode == 99 || run.exitCode == 1 || run.exitCode == -1) {
        GTEST_SKIP() << "no mount namespace here: " << run.err.constData();
    }
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quonstrel-cli: El sistema no informa de ningún puerto serie\n");
}

// A device node the user may not open, as an ordinary user meets it: the tool runs as nobody.
TEST_F(CliEndToEnd, ADeviceTheUserMayNotOpenSaysWhatToDoAndExits4) {
    uid_t uid = 0;
    gid_t gid = 0;
    // Root ignores permission bits, so as root the test needs the ids of nobody to switch to. An
    // ordinary user is already stopped by the empty permissions, and uid and gid then stay unused.
    if (::geteuid() == 0 && !nobodyIds(uid, gid)) {
        GTEST_SKIP() << "running as root and the system has no user nobody to test as";
    }
    const std::string device = m_dir.file("ttyUSB9");
    // An empty ordinary file is enough, because the open is refused on its permissions before it
    // matters whether it is a serial port.
    std::ofstream(device) << "";
    std::filesystem::permissions(device, std::filesystem::perms::none);

    // nobody must reach the program wherever the build is (under /root, say): a copy beside
    // the device, in a folder anyone may enter.
    const std::string tool = m_dir.file("quonstrel-cli");
    std::filesystem::copy_file(binFolder() + "/quonstrel-cli", tool);
    using std::filesystem::perms;
    std::filesystem::permissions(tool, perms::owner_all | perms::group_read | perms::group_exec |
                                           perms::others_read | perms::others_exec);
    std::filesystem::permissions(m_dir.path(), perms::others_exec,
                                 std::filesystem::perm_options::add);

    QProcess process;
    process.setWorkingDirectory(work());
    if (::geteuid() == 0) {
        // The modifier runs in the child process before the tool is started, so the test itself
        // stays root. The ids are captured by value, because the lambda outlives this statement.
        process.setChildProcessModifier([uid, gid] { dropRootForGood(uid, gid); });
    }
    process.start(
        QString::fromStdString(tool),
        {QStringLiteral("--port"), QString::fromStdString(device), QStringLiteral("version")});
    ASSERT_TRUE(process.waitForFinished(30000));
    // Separates a failure to change user in the child from the tool's own exit codes; otherwise it
    // would look like a wrong result of the tool.
    ASSERT_NE(process.exitCode(), kCouldNotDropRoot) << "could not run the tool as nobody";
    EXPECT_EQ(process.exitCode(), 4);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QStringLiteral("quonstrel-cli: No se puede abrir el puerto ") +
                               QString::fromStdString(device) +
                               QStringLiteral(": su usuario no tiene permiso para usarlo.")))
        << err.toStdString();
    // The device belongs to root's group here: not one to join, so the administrator is named,
    // with the group serial ports usually have.
    EXPECT_TRUE(err.contains(QStringLiteral("«dialout»"))) << err.toStdString();
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
}

TEST_F(CliEndToEnd, ASettingsFileThatCannotBeReadIsNamed) {
    const QString copy = file("quonstrel-cli");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(binFolder() + "/quonstrel-cli"), copy));
    const QString settings = file("quonstcfg");
    putFile(settings, "[Probe]\r\nDevice=/dev/ttyUSB7\r\n");
    std::filesystem::permissions(settings.toStdString(), std::filesystem::perms::none);
    CliSetup setup;
    // Empty permissions stop an ordinary owner but not root, so the run also asks for this setting
    // to make the file unreadable when the tests run as root.
    setup.withoutReadOverride = true;
    const CliRun run = runCli({"--timeout", QString::number(kShortReplyTimeoutMs), "version"},
                              work(), copy, setup);
    // Gives the owner read access again so that the last check can compare the contents.
    std::filesystem::permissions(settings.toStdString(), std::filesystem::perms::owner_read);
    // The tool goes on with /dev/ttyS0, and what happens there depends on the machine. So neither
    // the exact code nor the rest of standard error is fixed, just the message at its start.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("quonstrel-cli: No se puede leer el fichero de ajustes %1: Permission "
                       "denied; se usa el dispositivo /dev/ttyS0\n")
            .arg(settings)
            .toUtf8()))
        << run.err.constData();
    // Falling back to the default device must not write that default over the settings the tool
    // could not read.
    EXPECT_EQ(fileBytes(settings), "[Probe]\r\nDevice=/dev/ttyUSB7\r\n");
}

} // namespace
