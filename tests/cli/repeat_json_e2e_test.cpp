// quonstrel-cli download --repeat --json end to end against the virtual probe: the document of
// every round read back, and what a failing round makes of it.
#include "capture/capture_file.h"
#include "capture/round_spread.h"
#include "probe/config_reply.h"
#include "probe/value_table.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/file_bytes.h"
#include "tools/probe-sim/demo_capture.h"
#include "tools/probe-sim/edge_moves.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the command line tool against a simulated probe and checks the JSON it prints for repeated
// downloads. The first test rebuilds the captures the probe should have sent, from the same demo
// table, jitter and seed, and holds them against each round of the document and against the spread
// across rounds. The second makes one download fail and compares a run that goes on with one that
// stops. Where a document is expected, this helper parses standard output; a parse error is
// recorded as a failure but does not end the test.
QJsonObject documentOf(const CliRun& run) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << ": " << run.out.constData();
    EXPECT_EQ(document.object().value("command").toString(), QStringLiteral("download"));
    return document.object();
}

// The demo capture as the virtual probe sends it, moved as its own jitter moves it.
capture::Channels demoChannels(const std::vector<std::string>& table) {
    // Given the unmoved demo table this yields the golden capture, and given a moved table it
    // yields the capture expected of one round.
    capture::Channels channels{};
    probe::applyConfigBytes(channels, probe::ConfigBytes{209, 193, 161});
    probe::applyValueTable(channels, probe::parseValueTable(table));
    return channels;
}

using RepeatJsonEndToEnd = CliEndToEnd;

// Three jittered rounds checked against the steady capture: each round's document holds its own
// capture, the one the probe's jitter made from the same seed, and the spread over the rounds is
// the spread of those captures.
TEST_F(RepeatJsonEndToEnd, EachRoundsCaptureAndTheSpreadOverThem) {
    constexpr int kRounds = 3;
    const QString golden = file("golden.qcap");
    ASSERT_TRUE(writeBytes(golden, QByteArray::fromStdString(capture::captureFileText(
                                       demoChannels(probesim::demoEdgeFrames())))));
    VirtualProbeProcess probe({"--jitter", "20", "--seed", "7"});
    ASSERT_FALSE(probe.device().empty());
    // The 50 us tolerance is wider than the 20 us jitter, so each round should match the golden
    // capture and the exit code stay 0. The {n} in the file name gives each round a file of its
    // own.
    const CliRun run =
        cli(probe, {"download", "--repeat", QString::number(kRounds), "--json", "--stats",
                    "--expect", golden, "--tolerance-us", "50", "--save", file("run-{n}.qcap")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.err, "");
    const QJsonObject document = documentOf(run);

    // The mover counts in ticks, 5 to the microsecond, so 20 us becomes 100. Jitter and seed must
    // equal the options given to the probe above, or the expected captures part from the
    // downloaded ones.
    probesim::EdgeMover mover({std::int64_t{20} * 5, 7, {}});
    std::vector<capture::RoundFigures> figures;
    const QJsonArray rounds = document.value("rounds").toArray();
    ASSERT_EQ(rounds.size(), kRounds);
    for (int n = 1; n <= kRounds; ++n) {
        SCOPED_TRACE(n);
        // Called once per round and in round order: the mover goes on from where the last call
        // left it, so a skipped or extra call would put the later rounds out of step.
        const capture::Channels expected = demoChannels(mover.moved(probesim::demoEdgeFrames()));
        figures.push_back({n, capture::captureFigures(expected)});
        const QJsonObject round = rounds.at(n - 1).toObject();
        EXPECT_EQ(round.value("round").toInt(), n);
        EXPECT_EQ(round.value("status").toInt(), 0);
        // isNull holds only for a JSON null. A missing key reads as undefined and would fail here.
        EXPECT_TRUE(round.value("message").isNull());
        const QString saved = file("run-") + QString::number(n) + ".qcap";
        EXPECT_TRUE(QFile::exists(saved));
        const QJsonArray files = round.value("files").toArray();
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(files.at(0).toObject().value("file").toString(), saved);
        const QJsonObject comparison = round.value("comparison").toObject();
        EXPECT_TRUE(comparison.value("same").toBool());
        EXPECT_EQ(comparison.value("tolerance_us").toDouble(), 50);

        // Channel 1's rising edges, as this round's jitter moved them.
        const QJsonArray rows =
            round.value("channels").toArray().at(0).toObject().value("rows").toArray();
        ASSERT_EQ(rows.size(), 100);
        // First, middle and last of the 100 rows.
        for (const int row : {0, 50, 99}) {
            const capture::EdgePair& edge = expected[0].edges[static_cast<std::size_t>(row)];
            // The cast comes before the division because an integer division would drop the
            // fifths: 501 ticks are 100.2 us, not 100. The comparison is exact, so the printed
            // number has to read back as the same double.
            EXPECT_EQ(
                rows.at(row).toObject().value("rising").toObject().value("us").toDouble(),
                static_cast<double>(capture::totalTicks(edge.risingOverflows, edge.risingTicks)) /
                    5)
                << row;
        }
        EXPECT_TRUE(round.value("channels").toArray().at(0).toObject().contains("statistics"));
    }
    // Without this, a probe that sent the same edges each time would leave it untested that each
    // round holds its own capture.
    EXPECT_NE(rounds.at(0).toObject().value("channels"), rounds.at(1).toObject().value("channels"));

    const QJsonObject across = document.value("across_rounds").toObject();
    EXPECT_EQ(across.value("asked").toInt(), kRounds);
    EXPECT_EQ(across.value("captured").toInt(), kRounds);
    EXPECT_EQ(across.value("failed").toInt(), 0);
    EXPECT_EQ(across.value("passed").toInt(), kRounds);
    const capture::RoundSpreads spreads = capture::spreadOverRounds(figures);
    // The outer optional is empty for a channel without a spread, the inner one for a figure
    // without a value; both must be filled before they are dereferenced.
    const capture::Spread& high = *(*spreads[0])[capture::Figure::High];
    const QJsonObject square = across.value("channels").toArray().at(0).toObject();
    EXPECT_EQ(square.value("rounds").toInt(), kRounds);
    const QJsonObject highUs = square.value("high_us").toObject();
    // A deviation of zero would let the checks below pass on rounds that did not vary.
    EXPECT_GT(high.deviation, 0);
    EXPECT_DOUBLE_EQ(highUs.value("min").toDouble(), high.min / 5);
    EXPECT_DOUBLE_EQ(highUs.value("max").toDouble(), high.max / 5);
    EXPECT_DOUBLE_EQ(highUs.value("stddev").toDouble(), high.deviation / 5);
    // Duty is a percentage, so unlike the high time it is not divided by 5.
    const capture::Spread& duty = *(*spreads[1])[capture::Figure::Duty];
    EXPECT_DOUBLE_EQ(across.value("channels")
                         .toArray()
                         .at(1)
                         .toObject()
                         .value("duty_percent")
                         .toObject()
                         .value("mean")
                         .toDouble(),
                     duty.mean);
}

// The probe's second download is malformed. With --keep-going every round runs and the
// document is printed, the failed round in it with its status and message, and the command
// ends with that status; without, the command ends at the failed round and prints none.
TEST_F(RepeatJsonEndToEnd, AFailedRoundIsInTheDocumentOnlyWhenTheRoundsGoOn) {
    const struct {
        const char* name;
        QStringList options;
        std::vector<bool> written; // run-1, run-2, run-3
        bool document;
    } cases[] = {
        {"keep going", {"--keep-going"}, {true, false, true}, true},
        {"stop", {}, {true, false, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases write to the same names. The run-3 file left by the first case would
        // otherwise look like one written by the second, which must stop before it.
        for (const char* round : {"1", "2", "3"}) {
            QFile::remove(file("run-") + round + ".qcap");
        }
        // A new probe per case starts its count of tables again, so the malformed one falls in
        // round 2 both times.
        VirtualProbeProcess probe({"--fault", "malformed", "--fault-table", "2"});
        ASSERT_FALSE(probe.device().empty());
        const CliRun run = cli(probe, QStringList{"download", "--repeat", "3", "--json", "--save",
                                                  file("run-{n}.qcap")} +
                                          c.options);
        EXPECT_EQ(run.exitCode, 3) << run.err.constData();
        // On standard error the message carries the program's name and the round; in the document,
        // checked further down, it stands without them because the round has its own field.
        EXPECT_TRUE(
            run.err.startsWith("quonstrel-cli: ronda 2: Respuesta a \"X\" no válida: Línea"))
            << run.err.constData();
        for (std::size_t n = 0; n < c.written.size(); ++n) {
            EXPECT_EQ(QFile::exists(file("run-") + QString::number(n + 1) + ".qcap"), c.written[n])
                << n + 1;
        }
        // Standard output must be empty here, and parsing empty text as JSON would itself be a
        // failure.
        if (!c.document) {
            EXPECT_EQ(run.out, "");
            continue;
        }
        const QJsonObject document = documentOf(run);
        const QJsonArray rounds = document.value("rounds").toArray();
        ASSERT_EQ(rounds.size(), 3);
        const QJsonObject failed = rounds.at(1).toObject();
        EXPECT_EQ(failed.value("status").toInt(), 3);
        EXPECT_TRUE(failed.value("message").toString().startsWith(
            QStringLiteral("Respuesta a \"X\" no válida: Línea")));
        EXPECT_TRUE(failed.value("channels").isNull());
        EXPECT_EQ(failed.value("files"), QJsonArray());
        // Indexes 0 and 2 are rounds 1 and 3, the ones before and after the failure.
        for (const int n : {0, 2}) {
            const QJsonObject written = rounds.at(n).toObject();
            EXPECT_EQ(written.value("status").toInt(), 0) << n;
            EXPECT_EQ(written.value("channels").toArray().size(), 3) << n;
            EXPECT_EQ(written.value("files").toArray().at(0).toObject().value("file").toString(),
                      file("run-") + QString::number(n + 1) + ".qcap");
        }
        const QJsonObject across = document.value("across_rounds").toObject();
        EXPECT_EQ(across.value("asked").toInt(), 3);
        EXPECT_EQ(across.value("captured").toInt(), 2);
        EXPECT_EQ(across.value("failed").toInt(), 1);
        // This run has no --expect, so passes are null rather than 0, and no --stats, so the
        // spread per channel is left out.
        EXPECT_TRUE(across.value("passed").isNull());
        EXPECT_FALSE(across.contains("channels"));
    }
}

} // namespace
