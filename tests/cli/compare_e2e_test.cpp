// quonstrel-cli compare and download --expect, end to end: against the virtual probe with moved
// edges, and between capture files.
#include "capture/capture_file.h"
#include "capture/channel_data.h"
#include "probe/config_reply.h"
#include "probe/value_table.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/file_bytes.h"
#include "tools/probe-sim/demo_capture.h"

#include <QFile>

#include <gtest/gtest.h>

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

// The demo with every edge of every channel a tick (0.2 us) later.
capture::Channels demoOneTickLater() {
    capture::Channels channels = demoChannels();
    for (capture::ChannelRecord& channel : channels) {
        for (capture::EdgePair& row : channel.edges) {
            if (capture::rowPresent(row)) {
                ++row.risingTicks;
                ++row.fallingTicks;
            }
        }
    }
    return channels;
}

// The demo with channel 2 switched off: no edges of it to align on.
capture::Channels demoWithoutChannel2() {
    capture::Channels channels = demoChannels();
    channels[1].active = false;
    capture::packOptions(channels[1]);
    return channels;
}

QStringList lines(const QByteArray& text) {
    QStringList found = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (!found.isEmpty() && found.back().isEmpty()) {
        found.pop_back();
    }
    return found;
}

// The lines of a comparison's difference table (after its heading and rule line).
QStringList differenceLines(const QByteArray& text) {
    const QStringList all = lines(text);
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i].startsWith(QStringLiteral("====== ===="))) {
            return all.mid(i + 1);
        }
    }
    return {};
}

class CompareEndToEnd : public CliEndToEnd {
protected:
    void SetUp() override {
        CliEndToEnd::SetUp();
        m_golden = qcap("golden.qcap", capture::captureFileText(demoChannels()));
    }

    QString qcap(const char* name, const std::string& text) const {
        QString path = file(name);
        EXPECT_TRUE(writeBytes(path, QByteArray::fromStdString(text)));
        return path;
    }

    QString m_golden;
};

// A board whose edges wander by 2 us matches the golden capture within 5 us; one whose
// firmware moved an edge by 50 us does not, and the difference names that edge.
TEST_F(CompareEndToEnd, AJitteryBoardMatchesWithinToleranceAndAMovedEdgeDoesNot) {
    VirtualProbeProcess jittery({"--jitter", "2", "--seed", "7"});
    ASSERT_FALSE(jittery.device().empty());
    const CliRun alike =
        cli(jittery, {"compare", m_golden, "--tolerance-us", "5", "--save", file("board.qcap")});
    EXPECT_EQ(alike.exitCode, 0) << alike.err.constData();
    EXPECT_EQ(alike.err, "");
    const QStringList alikeLines = lines(alike.out);
    ASSERT_FALSE(alikeLines.isEmpty());
    EXPECT_EQ(alikeLines.front(), "Referencia: " + m_golden);
    EXPECT_EQ(alikeLines.back(), "Resultado: ninguna diferencia");
    // What was compared is kept, and it is the jittered capture, not the golden one.
    const QByteArray board = fileBytes(file("board.qcap"));
    EXPECT_TRUE(board.startsWith("quonstrel-capture 1\n")) << board.left(40).constData();
    EXPECT_NE(board, fileBytes(m_golden));

    // Without a tolerance the jitter is a difference; every edge is still paired with its own.
    const CliRun exact = cli(jittery, {"compare", m_golden, "--csv", file("exact.csv")});
    EXPECT_EQ(exact.exitCode, 1) << exact.err.constData();
    for (const QString& line : lines(fileBytes(file("exact.csv"))).mid(1)) {
        const QStringList fields = line.split(QLatin1Char(','));
        ASSERT_EQ(fields.size(), 7) << line.toStdString();
        EXPECT_EQ(fields[1], fields[2]) << line.toStdString();
        EXPECT_TRUE(fields[6].endsWith(QStringLiteral(" desplazado"))) << line.toStdString();
        EXPECT_LE(std::abs(fields[5].toDouble()), 4.0) << line.toStdString();
    }

    VirtualProbeProcess moved({"--jitter", "2", "--shift-edge", "1:21:50"});
    ASSERT_FALSE(moved.device().empty());
    const CliRun late = cli(moved, {"compare", m_golden, "--tolerance-us", "5", "--report",
                                    file("late.txt"), "--csv", file("late.csv")});
    EXPECT_EQ(late.exitCode, 1) << late.err.constData();
    EXPECT_EQ(late.err, "");
    const QStringList shown = differenceLines(late.out);
    ASSERT_EQ(shown.size(), 1) << late.out.constData();
    EXPECT_TRUE(shown[0].startsWith("Canal1          21          21         101000"))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith("flanco de subida desplazado")) << shown[0].toStdString();
    const QStringList csv = lines(fileBytes(file("late.csv")));
    ASSERT_EQ(csv.size(), 2);
    const QStringList fields = csv[1].split(QLatin1Char(','));
    EXPECT_EQ(fields.mid(0, 4), (QStringList{"1", "21", "21", "101000"}));
    EXPECT_NEAR(fields[5].toDouble(), 50, 4);
    // The report file is the printed text, whole.
    EXPECT_EQ(fileBytes(file("late.txt")), late.out);

    // download --expect is the same check, and writes its outputs whatever the verdict.
    const CliRun expectLate = cli(moved, {"download", "--expect", m_golden, "--tolerance-us", "5",
                                          "--save", file("late.qcap")});
    EXPECT_EQ(expectLate.exitCode, 1) << expectLate.err.constData();
    EXPECT_EQ(differenceLines(expectLate.out).size(), 1) << expectLate.out.constData();
    EXPECT_TRUE(fileBytes(file("late.qcap")).startsWith("quonstrel-capture 1\n"));
    const CliRun expectAlike =
        cli(jittery, {"download", "--expect", m_golden, "--tolerance-us", "5"});
    EXPECT_EQ(expectAlike.exitCode, 0) << expectAlike.err.constData();
    ASSERT_FALSE(lines(expectAlike.out).isEmpty());
    EXPECT_EQ(lines(expectAlike.out).back(), "Resultado: ninguna diferencia");
}

// Exit statuses as cmp's: 0 alike, 1 different, 2 wrong usage, 3 a bad capture or reply, 4 a
// file or port that cannot be used (a silent probe too, so 1 only ever means a difference).
// A run whose every edge wanders by up to 3 us, the trigger's too, with two edges moved on
// purpose: the default alignment finds just those two within 5 us, where lining the runs up on
// their first edges hands that edge's jitter to every other edge.
TEST_F(CompareEndToEnd, JitterOnEveryEdgeLeavesJustTheMovedOnes) {
    VirtualProbeProcess run(
        {"--jitter", "3", "--seed", "5", "--shift-edge", "2:4:40", "--shift-edge", "1:10:-25"});
    ASSERT_FALSE(run.device().empty());
    const CliRun best = cli(run, {"compare", m_golden, "--tolerance-us", "5", "--csv",
                                  file("best.csv"), "--save", file("run.qcap")});
    EXPECT_EQ(best.exitCode, 1) << best.err.constData();
    const QStringList all = lines(best.out);
    ASSERT_GE(all.size(), 4);
    EXPECT_EQ(all[2], QStringLiteral("Alineación por el mejor ajuste de todos los flancos; "
                                     "tolerancia 5 µs"));
    EXPECT_TRUE(all[3].startsWith(QStringLiteral("Desplazamiento: actual = referencia ")))
        << all[3].toStdString();
    const QStringList csv = lines(fileBytes(file("best.csv")));
    ASSERT_EQ(csv.size(), 3) << best.out.constData();
    // Channel 1's tenth edge (the fall at 46 ms) 25 us early, channel 2's fourth (at 24.6 ms)
    // 40 us late: each at its time in the golden capture, Δ within the jitter of the shift.
    const QStringList first = csv[1].split(QLatin1Char(','));
    EXPECT_EQ(first.mid(0, 4), (QStringList{"1", "10", "10", "46000"}));
    EXPECT_NEAR(first[5].toDouble(), -25, 4);
    const QStringList second = csv[2].split(QLatin1Char(','));
    EXPECT_EQ(second.mid(0, 4), (QStringList{"2", "4", "4", "24600"}));
    EXPECT_NEAR(second[5].toDouble(), 40, 4);

    // The same two captures under the first edges: dozens of false alarms.
    const CliRun firstEdge =
        cliWithoutProbe({"compare", m_golden, file("run.qcap"), "--tolerance-us", "5", "--align",
                         "first", "--csv", file("first.csv")});
    EXPECT_EQ(firstEdge.exitCode, 1) << firstEdge.err.constData();
    EXPECT_GT(lines(fileBytes(file("first.csv"))).size(), 20);
}

TEST_F(CompareEndToEnd, ExitStatuses) {
    const QString later = qcap("later.qcap", capture::captureFileText(demoOneTickLater()));
    const QString damaged = qcap("damaged.qcap", "quonstrel-capture 1\nchannel 1 Active=On\n");
    const QString missing = file("missing.qcap");
    const QString noChannel2 =
        qcap("no-channel-2.qcap", capture::captureFileText(demoWithoutChannel2()));
    VirtualProbeProcess good;
    VirtualProbeProcess malformed({"--fault", "malformed"});
    VirtualProbeProcess silent({"--fault", "silent"});
    ASSERT_FALSE(good.device().empty());
    ASSERT_FALSE(malformed.device().empty());
    ASSERT_FALSE(silent.device().empty());
    const struct {
        const char* name;
        const VirtualProbeProcess* probe; // none: capture files only
        QStringList arguments;
        int status;
        const char* errorPart;
    } cases[] = {
        {"the same capture", nullptr, {"compare", m_golden, m_golden}, 0, ""},
        {"0.2 us later, under none",
         nullptr,
         {"compare", m_golden, later, "--align", "none"},
         1,
         ""},
        {"... within 0.2 us",
         nullptr,
         {"compare", m_golden, later, "--align", "none", "--tolerance-us", "0.2"},
         0,
         ""},
        {"... under first", nullptr, {"compare", m_golden, later}, 0, ""},
        {"the probe's capture", &good, {"compare", m_golden}, 0, ""},
        {"an output naming the reference",
         &good,
         {"compare", m_golden, "--report", m_golden},
         2,
         "--report nombra la referencia"},
        {"a channel that is not there",
         nullptr,
         {"compare", m_golden, later, "--align", "channel", "4"},
         2,
         "1, 2 o 3"},
        {"an alignment channel with no edges in the current capture",
         nullptr,
         {"compare", m_golden, noChannel2, "--align", "channel", "2"},
         2,
         "No se puede alinear por el primer flanco de Canal2: no hay flancos de Canal2 en la "
         "actual"},
        {"... in the reference",
         &good,
         {"compare", noChannel2, "--align", "channel", "2"},
         2,
         "no hay flancos de Canal2 en la referencia"},
        {"... in both",
         nullptr,
         {"compare", noChannel2, noChannel2, "--align", "channel", "2"},
         2,
         "no hay flancos de Canal2 en ninguna de las dos"},
        {"... and a channel that has them aligns",
         nullptr,
         {"compare", m_golden, noChannel2, "--align", "channel", "1"},
         1,
         ""},
        {"a damaged reference", &good, {"compare", damaged}, 3, "damaged.qcap, línea 2"},
        {"a damaged capture", nullptr, {"compare", m_golden, damaged}, 3, "damaged.qcap, línea 2"},
        {"a malformed reply", &malformed, {"compare", m_golden}, 3, "no válida"},
        {"a missing reference", &good, {"compare", missing}, 4, "missing.qcap"},
        {"a missing capture", nullptr, {"compare", m_golden, missing}, 4, "missing.qcap"},
        {"a silent probe", &silent, {"compare", m_golden}, 4, "No puedo conectar con Hardware"},
        {"... after a download too",
         &silent,
         {"download", "--expect", m_golden},
         4,
         "No puedo conectar con Hardware"},
        {"a port that is not there",
         nullptr,
         {"--port", file("no-such-port"), "compare", m_golden},
         4,
         "no-such-port"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString report = file("report.txt");
        QFile::remove(report);
        QFile::remove(work() + QStringLiteral("/Quonstrel.trc"));
        const QStringList arguments = c.arguments + QStringList{"--csv", report};
        const CliRun run =
            c.probe != nullptr ? cli(*c.probe, arguments) : cliWithoutProbe(arguments);
        EXPECT_EQ(run.exitCode, c.status) << run.err.constData();
        EXPECT_TRUE(run.err.contains(c.errorPart)) << run.err.constData();
        // Outputs are written whatever the verdict, and none when the command failed.
        EXPECT_EQ(QFile::exists(report), c.status <= 1);
    }
    // A reference that cannot be read ends the command before the probe's port is opened.
    QFile::remove(work() + QStringLiteral("/Quonstrel.trc"));
    EXPECT_EQ(cli(good, {"compare", damaged}).exitCode, 3);
    EXPECT_FALSE(QFile::exists(work() + QStringLiteral("/Quonstrel.trc")));
    // Without --expect, a silent probe is still status 1, as it always was.
    EXPECT_EQ(cli(silent, {"download"}).exitCode, 1);
}

// Standard output shows the first 50 differences and says how many more; the report and the CSV
// hold all of them.
TEST_F(CompareEndToEnd, StandardOutputIsCutTheFilesAreWhole) {
    const QString later = qcap("later.qcap", capture::captureFileText(demoOneTickLater()));
    const CliRun run = cliWithoutProbe({"compare", m_golden, later, "--align", "none", "--report",
                                        file("all.txt"), "--csv", file("all.csv")});
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    // 200 + 100 + 64 edges, each 0.2 us later.
    const QStringList shown = differenceLines(run.out);
    ASSERT_EQ(shown.size(), 51);
    EXPECT_EQ(shown.back(),
              "... y 314 diferencias más (--report FICHERO o --csv FICHERO las escriben todas)");
    const QStringList all = differenceLines(fileBytes(file("all.txt")));
    ASSERT_EQ(all.size(), 364);
    EXPECT_EQ(all.mid(0, 50), shown.mid(0, 50));
    EXPECT_TRUE(all.back().startsWith("Canal3          64          64"))
        << all.back().toStdString();
    EXPECT_EQ(lines(fileBytes(file("all.csv"))).size(), 365);
    EXPECT_TRUE(lines(run.out).contains(
        "Resultado: 364 diferencias; la primera, Canal1 a 1000 µs: flanco de subida desplazado"))
        << run.out.constData();

    // "--report -" puts the whole report on standard output instead; --stats follows the
    // printed comparison.
    const CliRun whole =
        cliWithoutProbe({"compare", m_golden, later, "--align", "none", "--report", "-"});
    EXPECT_EQ(whole.exitCode, 1);
    EXPECT_EQ(whole.out, fileBytes(file("all.txt")));
    const CliRun stats = cliWithoutProbe({"compare", m_golden, m_golden, "--stats"});
    EXPECT_EQ(stats.exitCode, 0) << stats.err.constData();
    const QStringList statLines = lines(stats.out);
    const qsizetype verdict = statLines.indexOf("Resultado: ninguna diferencia");
    ASSERT_GE(verdict, 0) << stats.out.constData();
    EXPECT_TRUE(statLines.value(verdict + 1).startsWith("Canal1: 200 flancos, 100 pulsos"))
        << stats.out.constData();
}

} // namespace
