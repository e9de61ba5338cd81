// quonstrel-cli download --repeat, end to end against the virtual probe: numbered files, the
// reset of each round, failing rounds, and how the figures vary over the rounds.
#include "capture/capture_file.h"
#include "capture/round_spread.h"
#include "probe/config_reply.h"
#include "probe/value_table.h"
#include "reports/round_spread_text.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/file_bytes.h"
#include "tools/probe-sim/demo_capture.h"
#include "tools/probe-sim/edge_moves.h"
#include "tools/probe-sim/pseudo_terminal.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

namespace {

QStringList lines(const QByteArray& text) {
    QStringList found = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (!found.isEmpty() && found.back().isEmpty()) {
        found.pop_back();
    }
    return found;
}

// The commands sent, in order, as the trace of the line records them.
QString sentCommands(const QByteArray& trace) {
    QString sent;
    for (const QString& line : lines(trace)) {
        if (line.startsWith(QStringLiteral("Transmit: "))) {
            sent += line.mid(10).trimmed();
        }
    }
    return sent;
}

// The demo capture as the virtual probe sends it, moved as its own jitter moves it.
capture::Channels demoChannels(const std::vector<std::string>& table) {
    capture::Channels channels{};
    probe::applyConfigBytes(channels, probe::ConfigBytes{209, 193, 161});
    probe::applyValueTable(channels, probe::parseValueTable(table));
    return channels;
}

class RepeatEndToEnd : public CliEndToEnd {
protected:
    QString trace() const { return work() + QStringLiteral("/Quonstrel.trc"); }
};

TEST_F(RepeatEndToEnd, EachRoundWritesItsOwnNumberedFiles) {
    // A table of a few lines, so the trace holds every round's exchange.
    const std::string table =
        captureFile({"{0001 1 00000 01000 1 00000 02000}", "{0002 1 00000 03000 1 00000 04000}"});
    VirtualProbeProcess probe({"--capture", table, "--jitter", "2", "--seed", "5"});
    ASSERT_FALSE(probe.device().empty());
    const CliRun run = cli(probe, {"download", "--repeat", "3", "--interval", "20", "--save",
                                   file("run-{n}.qcap"), "--csv", file("edges-{n}-of-3.csv")});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // Standard error is no terminal: no progress lines.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    std::vector<QByteArray> captures;
    for (const char* round : {"1", "2", "3"}) {
        SCOPED_TRACE(round);
        captures.push_back(fileBytes(file("run-") + round + ".qcap"));
        EXPECT_TRUE(captures.back().startsWith("quonstrel-capture 1\n"));
        EXPECT_TRUE(fileBytes(file("edges-") + round + "-of-3.csv").startsWith("Canal,"));
    }
    // Each a capture of its own: the jitter is drawn anew at every download.
    EXPECT_NE(captures[0], captures[1]);
    EXPECT_NE(captures[1], captures[2]);
    EXPECT_FALSE(QFile::exists(file("run-4.qcap")));
    EXPECT_FALSE(QFile::exists(file("run-{n}.qcap")));
    EXPECT_EQ(sentCommands(fileBytes(trace())), "CXCXCX");

    // --reset starts each round by clearing the probe's table.
    const CliRun reset =
        cli(probe, {"download", "--repeat", "2", "--reset", "--vcd", file("wave-{n}.vcd")});
    EXPECT_EQ(reset.exitCode, 0) << reset.err.constData();
    EXPECT_EQ(sentCommands(fileBytes(trace())), "RCXRCX");
    EXPECT_TRUE(fileBytes(file("wave-2.vcd")).startsWith("$version Quonstrel $end\n"));

    // A name without {n} is refused before the probe is touched.
    QFile::remove(trace());
    const CliRun refused = cli(probe, {"download", "--repeat", "2", "--save", file("same.qcap"),
                                       "--csv", file("e-{n}.csv")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains("no lleva {n}")) << refused.err.constData();
    EXPECT_FALSE(QFile::exists(trace()));
    EXPECT_FALSE(QFile::exists(file("e-1.csv")));
}

// The probe's second download is malformed: the command ends there with that round's status,
// or with --keep-going goes on and ends with the worst status of its rounds.
TEST_F(RepeatEndToEnd, AFailingRoundIsNamedAndEndsTheCommandUnlessKeepGoing) {
    const QString golden = file("golden.qcap");
    ASSERT_TRUE(writeBytes(golden, QByteArray::fromStdString(capture::captureFileText(
                                       demoChannels(probesim::demoEdgeFrames())))));
    const std::vector<std::string> failsSecond{"--fault", "malformed", "--fault-table", "2"};
    const struct {
        const char* name;
        std::vector<std::string> probe;
        QStringList options;
        int status;
        std::vector<bool> written; // run-1, run-2, run-3
        QStringList summary;
    } cases[] = {
        {"stops at the failing round",
         failsSecond,
         {"--stats"},
         3,
         {true, false, false},
         {"Rondas: 3 pedidas, 1 con captura, 1 fallida (ronda 2), 1 sin hacer"}},
        {"goes on",
         failsSecond,
         {"--keep-going", "--expect", golden},
         3,
         {true, false, true},
         {"Rondas: 3 pedidas, 2 con captura, 1 fallida (ronda 2)",
          "Rondas sin diferencias: 2 de 3 rondas"}},
        // A difference is the check's answer, not a failure: the rounds go on, and the worst
        // status is the failure's.
        {"differs and fails",
         {"--shift-edge", "1:21:50", "--fault", "malformed", "--fault-table", "2"},
         {"--expect", golden, "--keep-going"},
         3,
         {true, false, true},
         {"Rondas: 3 pedidas, 2 con captura, 1 fallida (ronda 2)",
          "Rondas sin diferencias: 0 de 3 rondas"}},
        {"differs only",
         {"--shift-edge", "1:21:50"},
         {"--expect", golden},
         1,
         {true, true, true},
         {"Rondas: 3 pedidas, 3 con captura", "Rondas sin diferencias: 0 de 3 rondas"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* round : {"1", "2", "3"}) {
            QFile::remove(file("run-") + round + ".qcap");
        }
        VirtualProbeProcess probe(c.probe);
        ASSERT_FALSE(probe.device().empty());
        const CliRun run =
            cli(probe, QStringList{"download", "--repeat", "3", "--save", file("run-{n}.qcap")} +
                           c.options);
        EXPECT_EQ(run.exitCode, c.status) << run.err.constData();
        const bool failed = !c.written[1];
        if (failed) {
            EXPECT_TRUE(
                run.err.startsWith("quonstrel-cli: ronda 2: Respuesta a \"X\" no válida: Línea"))
                << run.err.constData();
            EXPECT_EQ(lines(run.err).size(), 1) << run.err.constData();
        } else {
            EXPECT_EQ(run.err, "");
        }
        for (std::size_t n = 0; n < c.written.size(); ++n) {
            EXPECT_EQ(QFile::exists(file("run-") + QString::number(n + 1) + ".qcap"), c.written[n])
                << n + 1;
        }
        const QStringList out = lines(run.out);
        const qsizetype at = out.indexOf(c.summary.front());
        ASSERT_GE(at, 0) << run.out.constData();
        EXPECT_EQ(out.mid(at, c.summary.size()), c.summary);
    }
}

TEST_F(RepeatEndToEnd, ADeviceThatVanishesFailsTheNextRound) {
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    // Round 2 waits 1.5 s before its download; the probe is pulled out meanwhile, once the
    // first round's file is there.
    QProcess tool;
    tool.setWorkingDirectory(work());
    tool.start(QString::fromStdString(binFolder() + "/quonstrel-cli"),
               {"--port", QString::fromStdString(probe.device()), "--timeout",
                QString::number(kShortReplyTimeoutMs), "download", "--repeat", "3", "--interval",
                "1500", "--keep-going", "--save", file("run-{n}.qcap"), "--stats"});
    ASSERT_TRUE(tool.waitForStarted());
    for (int waited = 0; !QFile::exists(file("run-1.qcap")) && waited < 20000; waited += 10) {
        QThread::msleep(10);
    }
    ASSERT_TRUE(QFile::exists(file("run-1.qcap")));
    probe.kill();
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 4);
    const QStringList err = lines(tool.readAllStandardError());
    ASSERT_EQ(err.size(), 2) << err.join('\n').toStdString();
    for (int n = 0; n < 2; ++n) {
        EXPECT_TRUE(err[n].startsWith(QStringLiteral("quonstrel-cli: ronda %1: ").arg(n + 2)))
            << err[n].toStdString();
        EXPECT_TRUE(err[n].contains(QString::fromStdString(probe.device())))
            << err[n].toStdString();
    }
    EXPECT_FALSE(QFile::exists(file("run-2.qcap")));
    EXPECT_FALSE(QFile::exists(file("run-3.qcap")));
    // The statistics are those of the one round with a capture.
    const QStringList out = lines(tool.readAllStandardOutput());
    ASSERT_GE(out.size(), 2);
    EXPECT_EQ(out[0], "Rondas: 3 pedidas, 1 con captura, 2 fallidas (rondas 2, 3)");
    EXPECT_EQ(out[1], "Canal1: 1 ronda, 200 flancos");
}

// The rounds' statistics are those of the captures the probe's jitter makes, drawn from the
// same seed; their spread stays within what the jitter can move an edge.
TEST_F(RepeatEndToEnd, StatisticsOverRoundsFollowTheProbesJitter) {
    constexpr int kRounds = 5;
    constexpr double kJitterUs = 20;
    VirtualProbeProcess probe({"--jitter", "20", "--seed", "11"});
    ASSERT_FALSE(probe.device().empty());
    const CliRun run = cli(probe, {"download", "--repeat", QString::number(kRounds), "--stats"});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();

    probesim::EdgeMover mover({static_cast<std::int64_t>(kJitterUs * 5), 11, {}});
    std::vector<capture::RoundFigures> rounds;
    for (int n = 1; n <= kRounds; ++n) {
        rounds.push_back(
            {n, capture::captureFigures(demoChannels(mover.moved(probesim::demoEdgeFrames())))});
    }
    const capture::RoundSpreads spreads = capture::spreadOverRounds(rounds);
    QStringList expected{QStringLiteral("Rondas: 5 pedidas, 5 con captura")};
    for (const std::string& line : reports::roundSpreadLines(spreads)) {
        expected.push_back(QString::fromStdString(line));
    }
    EXPECT_EQ(lines(run.out), expected);

    // Channel 1, a 100 Hz square wave: a high time moves by at most twice the jitter, a mean
    // period of 99 periods by at most twice the jitter over 99.
    const capture::ChannelSpread& square = *spreads[0];
    EXPECT_EQ(square.rounds, kRounds);
    EXPECT_FALSE(square.edgesChange);
    const auto within = [](const capture::Spread& spread, double ticks, double bound) {
        EXPECT_GE(spread.min, ticks - bound);
        EXPECT_LE(spread.max, ticks + bound);
        EXPECT_GT(spread.deviation, 0);
        EXPECT_LE(spread.deviation, bound);
    };
    within(*square[capture::Figure::High], 5000 * 5, 2 * kJitterUs * 5);
    within(*square[capture::Figure::Low], 5000 * 5, 2 * kJitterUs * 5);
    within(*square[capture::Figure::Period], 10000 * 5, 2 * kJitterUs * 5 / 99);

    // Without jitter every round is the same capture: no spread at all.
    VirtualProbeProcess steady;
    ASSERT_FALSE(steady.device().empty());
    const CliRun still = cli(steady, {"download", "--repeat", "3", "--stats"});
    ASSERT_EQ(still.exitCode, 0) << still.err.constData();
    const QStringList shown = lines(still.out);
    ASSERT_GE(shown.size(), 7) << still.out.constData();
    EXPECT_EQ(shown.mid(1, 6),
              (QStringList{
                  "Canal1: 3 rondas, 200 flancos en cada una",
                  "  periodo: mín 10 ms, medio 10 ms, máx 10 ms, desviación típica 0 µs",
                  "  alto: mín 5 ms, medio 5 ms, máx 5 ms, desviación típica 0 µs",
                  "  bajo: mín 5 ms, medio 5 ms, máx 5 ms, desviación típica 0 µs",
                  "  frecuencia: mín 100 Hz, media 100 Hz, máx 100 Hz, desviación típica 0 Hz",
                  "  ciclo de trabajo: mín 50 %, medio 50 %, máx 50 %, desviación típica 0 %",
              }));
}

// On a terminal each round says that it starts; the lines go to standard error only.
TEST_F(RepeatEndToEnd, AProgressLinePerRoundOnATerminal) {
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    probesim::PseudoTerminal terminal;
    std::string error;
    ASSERT_TRUE(terminal.open(error)) << error;
    CliSetup setup;
    setup.standardErrorFile = QString::fromStdString(terminal.devicePath());
    const CliRun run = cli(probe, {"download", "--repeat", "2", "--stats"}, QString(), setup);
    EXPECT_EQ(run.exitCode, 0);
    std::string shown;
    char buffer[512];
    for (ssize_t n = 0; (n = ::read(terminal.masterFd(), buffer, sizeof buffer)) > 0;) {
        shown.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(shown, "quonstrel-cli: ronda 1 de 2\nquonstrel-cli: ronda 2 de 2\n");
    EXPECT_FALSE(run.out.contains("ronda 1 de 2"));
}

} // namespace
