// The document of download --repeat --json, built from known rounds and read back with Qt's
// parser.
#include "cli/json_document.h"
#include "cli/round_results.h"
#include "cli/rounds_document.h"
#include "cli/rounds_json.h"
#include "compare/comparison.h"
#include "tests/capture/capture_builder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Sends the object through the real serializer and then Qt's parser, so the tests see what a
// reader of the text would see. A parse error is recorded without stopping, and the object
// returned is then empty, so the caller's checks fail as well.
QJsonObject readBack(const QJsonObject& object) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromStdString(cli::jsonDocumentText(cli::Command::Download, object)), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// Builds a round that got its capture. The status follows from the comparison instead of being
// passed in, so the two can't disagree: alike gives Done, anything else gives Differs. The
// channels are copied into the shared pointer, so the caller's object needn't outlive the round.
cli::RoundResult writtenRound(int number, const capture::Channels& channels,
                              const capture::Channels& reference) {
    cli::RoundResult round;
    round.number = number;
    round.written = true;
    round.channels = std::make_shared<const capture::Channels>(channels);
    round.comparison = compare::compareCaptures(reference, channels, {});
    round.status = round.comparison->same() ? cli::ExitStatus::Done : cli::ExitStatus::Differs;
    return round;
}

// Three rounds checked against a reference: the first alike, the second failed, the third with
// channel 1's sixth pulse rising 1 ms late.
cli::RepeatResults threeRounds() {
    const capture::Channels reference = capture_test::demoLike();
    capture::Channels late = reference;
    // Index 5 is the sixth pulse. The reference has it rising at 51000 us, so 52000 makes the
    // delta of 1000 us that the first test looks for.
    late[0].edges[5] = capture_test::row(52000, 56000);
    cli::RepeatResults results;
    results.asked = 3;
    results.rounds.push_back(writtenRound(1, reference, reference));
    // Only number, status and message are set. The capture and the comparison keep their defaults,
    // and these must come out as null in the JSON.
    cli::RoundResult failed;
    failed.number = 2;
    failed.status = cli::ExitStatus::BadReply;
    failed.message = "Respuesta a \"X\" no válida";
    results.rounds.push_back(failed);
    results.rounds.push_back(writtenRound(3, late, reference));

    // Channel 1 in rounds 1 and 3; channel 3 changing its edges; channel 2 in no round.
    capture::ChannelSpread square;
    // These spreads are written by hand, not computed from the rounds above, so the tests check
    // only how they are turned into JSON. The edge pairs are round number and edge count, and
    // round 2 has none because it failed.
    square.rounds = 2;
    square.edges = {{1, 200}, {3, 200}};
    // Each spread is rounds, min, mean, max and deviation, in the order period, high, low,
    // frequency, duty. Lengths are in ticks and the last two already in Hz and percent. The
    // missing third entry is the low time.
    square.figures = {capture::Spread{2, 50000, 50001, 50002, 1},
                      capture::Spread{2, 25000, 25000.5, 25001, 0.5}, std::nullopt,
                      capture::Spread{2, 99.996, 99.998, 100, 0.002},
                      capture::Spread{2, 50, 50, 50, 0}};
    capture::ChannelSpread bursts;
    bursts.rounds = 2;
    bursts.edges = {{1, 64}, {3, 60}};
    bursts.edgesChange = true;
    // A channel's place is its number less one, so the empty entry for channel 2 is needed to keep
    // channel 3 at index 2.
    results.spreads = {square, std::nullopt, bursts};
    return results;
}

TEST(RoundsJson, EachRoundAsItsOwnDownloadAndTheFailedOneWithItsMessage) {
    cli::RoundsFacts facts;
    facts.statistics = true;
    facts.reference = "patrón.qcap";
    facts.files = {{"--save", "run-{n}.qcap"}, {"--vcd", "w{n}/r{n}.vcd"}};
    const QJsonObject document = readBack(cli::roundsJson(threeRounds(), facts));
    // Captures and file names belong to a round here, so neither key may appear at the top level.
    EXPECT_FALSE(document.contains("channels"));
    EXPECT_FALSE(document.contains("files"));

    const QJsonArray rounds = document.value("rounds").toArray();
    // The failed round keeps its place in the array, so index n is round n + 1.
    ASSERT_EQ(rounds.size(), 3);
    const QJsonObject first = rounds.at(0).toObject();
    const QJsonObject failed = rounds.at(1).toObject();
    const QJsonObject third = rounds.at(2).toObject();

    EXPECT_EQ(first.value("round").toInt(), 1);
    EXPECT_EQ(first.value("status").toInt(), 0);
    EXPECT_TRUE(first.value("message").isNull());
    // This stays null although the round lists a --save file; the saved name is found under files.
    EXPECT_TRUE(first.value("capture_file").isNull());
    const QJsonArray channels = first.value("channels").toArray();
    ASSERT_EQ(channels.size(), 3);
    const QJsonObject square = channels.at(0).toObject();
    // A row holds a rising and a falling edge, so 100 rows are the channel's 200 edges.
    EXPECT_EQ(square.value("rows").toArray().size(), 100);
    EXPECT_EQ(square.value("statistics").toObject().value("mean_period_us").toDouble(), 10000);
    const QJsonObject alike = first.value("comparison").toObject();
    EXPECT_TRUE(alike.value("same").toBool());
    EXPECT_EQ(alike.value("reference_file").toString(), QStringLiteral("patrón.qcap"));
    EXPECT_TRUE(alike.value("current_file").isNull());

    // Each round names the files it wrote, {n} replaced by its number.
    const QJsonArray files = third.value("files").toArray();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(0).toObject().value("option").toString(), QStringLiteral("--save"));
    EXPECT_EQ(files.at(0).toObject().value("file").toString(), QStringLiteral("run-3.qcap"));
    EXPECT_EQ(files.at(1).toObject().value("file").toString(), QStringLiteral("w3/r3.vcd"));
    EXPECT_EQ(third.value("status").toInt(), 1);
    const QJsonObject differs = third.value("comparison").toObject();
    EXPECT_FALSE(differs.value("same").toBool());
    const QJsonObject moved = differs.value("differences").toArray().at(0).toObject();
    EXPECT_EQ(moved.value("kind").toString(), QStringLiteral("moved_edge"));
    // 52000 us less the reference's 51000 us; a late edge gives a positive delta.
    EXPECT_EQ(moved.value("delta_us").toDouble(), 1000);
    const QJsonArray lateRows =
        third.value("channels").toArray().at(0).toObject().value("rows").toArray();
    EXPECT_EQ(lateRows.at(5).toObject().value("rising").toObject().value("us").toDouble(), 52000);

    // A failed round wrote nothing: no capture, no file, no comparison; its status and why.
    EXPECT_EQ(failed.value("round").toInt(), 2);
    EXPECT_EQ(failed.value("status").toInt(), 3);
    EXPECT_EQ(failed.value("message").toString(), QStringLiteral("Respuesta a \"X\" no válida"));
    EXPECT_TRUE(failed.value("channels").isNull());
    EXPECT_TRUE(failed.value("capture_file").isNull());
    // An empty array, not null, even though the facts name two file patterns.
    EXPECT_EQ(failed.value("files"), QJsonArray());
    // With a reference the key is present even for a round that could not be compared. Without one
    // it is absent, as the last of these structure tests checks.
    ASSERT_TRUE(failed.contains("comparison"));
    EXPECT_TRUE(failed.value("comparison").isNull());

    const QJsonObject across = document.value("across_rounds").toObject();
    EXPECT_EQ(across.value("asked").toInt(), 3);
    EXPECT_EQ(across.value("captured").toInt(), 2);
    EXPECT_EQ(across.value("failed").toInt(), 1);
    // Round 3 has a capture but differs from the reference, so it counts as captured and not as
    // passed. Only round 1 is both.
    EXPECT_EQ(across.value("passed").toInt(), 1);
}

TEST(RoundsJson, TheSpreadPerChannelInMicrosecondsHertzAndPercent) {
    cli::RoundsFacts facts;
    facts.statistics = true;
    const QJsonObject across =
        readBack(cli::roundsJson(threeRounds(), facts)).value("across_rounds").toObject();
    const QJsonArray channels = across.value("channels").toArray();
    ASSERT_EQ(channels.size(), 3);
    // The channel without a spread is a null that holds its place, so the position still gives the
    // channel number.
    EXPECT_TRUE(channels.at(1).isNull());

    const QJsonObject square = channels.at(0).toObject();
    EXPECT_EQ(square.value("channel").toInt(), 1);
    EXPECT_EQ(square.value("rounds").toInt(), 2);
    EXPECT_FALSE(square.value("edges_change").toBool());
    // The expected values follow from the ticks in threeRounds: a period of 50001 ticks divided by
    // 5 is 10000.2 us, and its deviation of 1 tick is 0.2 us. Frequency and duty pass through
    // unscaled.
    const struct {
        const char* key;
        int rounds;
        double min, mean, max, stddev;
    } figures[] = {
        // Lengths in ticks of 0.2 us, given in us.
        {"period_us", 2, 10000, 10000.2, 10000.4, 0.2},
        {"high_us", 2, 5000, 5000.1, 5000.2, 0.1},
        {"frequency_hz", 2, 99.996, 99.998, 100, 0.002},
        {"duty_percent", 2, 50, 50, 50, 0},
    };
    for (const auto& f : figures) {
        SCOPED_TRACE(f.key);
        const QJsonObject spread = square.value(f.key).toObject();
        EXPECT_EQ(spread.value("rounds").toInt(), f.rounds);
        // Dividing ticks by 5 gives values such as 10000.2 that binary doubles can't hold exactly,
        // so the comparison allows a few units in the last place.
        EXPECT_DOUBLE_EQ(spread.value("min").toDouble(), f.min);
        EXPECT_DOUBLE_EQ(spread.value("mean").toDouble(), f.mean);
        EXPECT_DOUBLE_EQ(spread.value("max").toDouble(), f.max);
        EXPECT_DOUBLE_EQ(spread.value("stddev").toDouble(), f.stddev);
    }
    // A figure no round showed: counted in no round, its values null.
    const QJsonObject low = square.value("low_us").toObject();
    EXPECT_EQ(low.value("rounds").toInt(), 0);
    for (const char* key : {"min", "mean", "max", "stddev"}) {
        ASSERT_TRUE(low.contains(key)) << key;
        EXPECT_TRUE(low.value(key).isNull()) << key;
    }

    const QJsonObject bursts = channels.at(2).toObject();
    EXPECT_EQ(bursts.value("channel").toInt(), 3);
    EXPECT_TRUE(bursts.value("edges_change").toBool());
    const QJsonArray edges = bursts.value("edges_per_round").toArray();
    ASSERT_EQ(edges.size(), 2);
    // The second entry is round 3, not round 2: a round without a capture has no entry, so readers
    // must go by the round key and not by the position.
    EXPECT_EQ(edges.at(1).toObject().value("round").toInt(), 3);
    EXPECT_EQ(edges.at(1).toObject().value("edges").toInt(), 60);
}

// Without --stats and --expect: neither the spread nor a comparison, and no count of passes.
TEST(RoundsJson, WithoutStatisticsOrReferenceSaysSo) {
    // The results still carry comparisons and spreads. The empty facts alone decide that they are
    // left out, so this checks that the writer goes by what was asked for and not by what it
    // happens to hold.
    const QJsonObject document = readBack(cli::roundsJson(threeRounds(), {}));
    const QJsonObject across = document.value("across_rounds").toObject();
    EXPECT_FALSE(across.contains("channels"));
    // passed is present but null, which tells "nothing was checked" apart from a count of 0.
    ASSERT_TRUE(across.contains("passed"));
    EXPECT_TRUE(across.value("passed").isNull());
    for (const auto& round : document.value("rounds").toArray()) {
        EXPECT_FALSE(round.toObject().contains("comparison"));
        EXPECT_EQ(round.toObject().value("files"), QJsonArray());
    }
    const QJsonObject first = document.value("rounds").toArray().at(0).toObject();
    // The channels themselves are still listed; only their statistics are left out.
    EXPECT_FALSE(first.value("channels").toArray().at(0).toObject().contains("statistics"));
}

} // namespace

namespace {

// What print writes, read back from a file of the test's own.
std::string printed(const cli::RoundsDocument& document, const cli::RepeatResults& results) {
    // print takes a file descriptor, so the temporary file's own is passed. The descriptor and the
    // stream share one file position, which stands at the end after printing, hence the rewind
    // before reading. Closing the file also deletes it.
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    document.print(results, ::fileno(file), "the test's file");
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
    }
    std::fclose(file);
    return text;
}

// The document made round by round is the document made of every round at once, byte for
// byte, for no round, one round and rounds of every kind, indented and compact.
TEST(RoundsJson, TheDocumentMadeRoundByRoundIsTheWholeDocument) {
    cli::RoundsFacts facts;
    facts.statistics = true;
    facts.reference = "patrón.qcap";
    facts.files = {{"--save", "run-{n}.qcap"}};
    const cli::RepeatResults all = threeRounds();
    for (const cli::JsonLayout layout : {cli::JsonLayout::Indented, cli::JsonLayout::Compact}) {
        // The counts cut the same three rounds short: none, the passing one, the passing and the
        // failed one, and all of them with the differing one last.
        for (std::size_t count : {0u, 1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message()
                         << count << (layout == cli::JsonLayout::Compact ? " compact" : ""));
            cli::RepeatResults results = all;
            // Only the rounds are cut. The number asked for and the spreads stay those of the full
            // run in both ways of making the document.
            results.rounds.resize(count);
            cli::RoundsDocument document(facts, layout);
            for (const cli::RoundResult& round : results.rounds) {
                // add sees one round at a time and nothing of the totals; the results are handed
                // over only when printing.
                document.add(round);
            }
            // Comparing text and not parsed objects makes key order, separators and indentation
            // count too.
            EXPECT_EQ(printed(document, results),
                      cli::jsonDocumentText(cli::Command::Download, cli::roundsJson(results, facts),
                                            layout));
        }
    }
}

} // namespace
