// The JSON documents of --json, built from known captures and read back with Qt's parser.
#include "capture/channel_data.h"
#include "cli/capture_json.h"
#include "cli/comparison_json.h"
#include "cli/json_document.h"
#include "cli/probe_json.h"
#include "compare/comparison.h"
#include "probe/config_reply.h"
#include "reports/comparison_report.h"
#include "tests/capture/capture_builder.h"
#include "text/decimal_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Turns document text back into an object for the tests below, which build facts with the cli
// functions, serialise them and check the members that come back. Bad JSON or a top level that is
// not an object is recorded as a failure but does not stop the test: a gtest ASSERT cannot be used
// in a function that returns a value. The caller then gets an empty object, so one broken document
// also shows up as failed member checks after it. Most tests arrive through readBack; those that
// check the raw text call this directly.
QJsonObject parsed(const std::string& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(document.isObject()) << text;
    return document.object();
}

// An object as a document and back, as a program reading the output gets it.
QJsonObject readBack(const QJsonObject& object) {
    // The command is fixed to Show whatever the object holds, so tests using this helper look at
    // the body only; the command member has its own test. No layout is passed, so the default one
    // is used.
    return parsed(cli::jsonDocumentText(cli::Command::Show, object));
}

// Tick counts and the exact decimal every reader must see: the largest time a capture holds
// (32-bit overflow count, full timer) and a difference of two of them included.
TEST(Json, TimesAreWrittenAsTheirExactDecimal) {
    struct Case {
        std::int64_t ticks;
        const char* written;
    };
    // One tick is 0.2 us, so 3 ticks are 0.6 and 5 ticks are a whole 1, written without a decimal
    // point. The largest time is 65536 * (2^31 - 1) + 65535 = 140737488355327 ticks; the last case
    // is minus twice that.
    const std::vector<Case> cases{
        {0, "0"},
        {1, "0.2"},
        {3, "0.6"},
        {5, "1"},
        {-1, "-0.2"},
        {617283948, "123456789.6"},
        {-6173, "-1234.6"},
        {140737488355327, "28147497671065.4"},
        {-281474976710654, "-56294995342130.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // A JSON document in Qt holds an array or an object at its top, not a bare number, so the
        // value travels in an array of one and the expected text carries the brackets.
        const QByteArray text =
            QJsonDocument(QJsonArray{cli::usOfTicks(c.ticks)}).toJson(QJsonDocument::Compact);
        EXPECT_EQ(text.toStdString(), "[" + std::string(c.written) + "]");
        // The number a reader gets must lead back to the same tick: 3 ticks read as 0.6 round to 6
        // tenths, which is 3 * 2. Rounding absorbs the binary error of a decimal such as 0.6.
        const double us = QJsonDocument::fromJson(text).array().at(0).toDouble();
        EXPECT_EQ(std::llround(us * 10), c.ticks * 2);
    }
}

// Every tick count at both ends of the range a capture's times and their differences span,
// written as the exact decimal the text outputs print.
TEST(Json, EveryTickNearTheEndsOfTheRangeIsExact) {
    constexpr std::int64_t kLatest = 140737488355327; // 65536 * (2^31 - 1) + 65535
    // Three stretches of 20001 ticks: up from zero, up to the latest time, and up from the most
    // negative difference. The upper bound of the loop is inclusive, so the second stretch ends
    // exactly on kLatest.
    for (const std::int64_t from : {std::int64_t{0}, kLatest - 20000, -2 * kLatest}) {
        for (std::int64_t ticks = from; ticks <= from + 20000; ++ticks) {
            const QByteArray text =
                QJsonDocument(QJsonArray{cli::usOfTicks(ticks)}).toJson(QJsonDocument::Compact);
            // tenthsText takes tenths of a microsecond, hence two per tick. ASSERT ends the test
            // at the first mismatch; an EXPECT could report tens of thousands of them.
            ASSERT_EQ(text.toStdString(), "[" + text::tenthsText(ticks * 2) + "]") << ticks;
        }
    }
}

// Indented where a person reads it (a terminal, or --json=pretty asked), compact for programs.
TEST(Json, LayoutForWhereTheDocumentGoes) {
    struct Case {
        bool pretty;
        bool terminal;
        cli::JsonLayout expected;
    };
    // All four combinations: compact is chosen only when neither condition holds, so asking for
    // pretty wins even when the output is no terminal.
    const Case cases[] = {{false, false, cli::JsonLayout::Compact},
                          {false, true, cli::JsonLayout::Indented},
                          {true, false, cli::JsonLayout::Indented},
                          {true, true, cli::JsonLayout::Indented}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pretty " << c.pretty << ", terminal " << c.terminal);
        EXPECT_EQ(cli::jsonLayoutFor(c.pretty, c.terminal), c.expected);
    }
}

// The compact document is one line ending with a newline, with no blank outside its texts, and
// holds exactly the indented one's facts.
TEST(Json, CompactAndIndentedHoldTheSameFacts) {
    // Both layouts are made from this one object, so any difference between the parsed results
    // comes from the layout alone. Statistics are switched on to have more members pass through
    // both.
    const QJsonObject facts = cli::captureJson(capture_test::extremeCounts(),
                                               cli::CaptureFacts{"c.qcap", true, {}, {}, {}});
    const std::string compact =
        cli::jsonDocumentText(cli::Command::Show, facts, cli::JsonLayout::Compact);
    const std::string indented =
        cli::jsonDocumentText(cli::Command::Show, facts, cli::JsonLayout::Indented);
    EXPECT_EQ(parsed(compact), parsed(indented));
    // Needed before the newline check: for an empty text size() - 1 wraps round to npos, which is
    // also what find returns, and the comparison would pass with nothing written.
    ASSERT_FALSE(compact.empty());
    // The first newline found is the last character, which proves in one check that the text ends
    // with a newline and has none earlier.
    EXPECT_EQ(compact.find('\n'), compact.size() - 1);
    // The search covers the whole text, values included, so the facts used here must not contain a
    // colon followed by a blank in any of their own texts.
    EXPECT_EQ(compact.find(": "), std::string::npos);
    EXPECT_LT(compact.size(), indented.size());
    EXPECT_EQ(indented.back(), '\n');
}

TEST(Json, EveryDocumentSaysItsFormatAndCommand) {
    // A version body is paired with the GetConfig command on purpose: the command member must come
    // from the argument and not from the body. The quotes and the tab have to be escaped in the
    // text, and the ñ must survive as UTF-8.
    const std::string text =
        cli::jsonDocumentText(cli::Command::GetConfig, cli::versionJson("V3 \"ñ\"\t1"));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const QJsonObject document = parsed(text);
    EXPECT_EQ(document.value("format").toInt(), 1);
    EXPECT_EQ(document.value("command").toString(), QStringLiteral("get-config"));
    EXPECT_EQ(document.value("version").toString(), QStringLiteral("V3 \"ñ\"\t1"));
}

TEST(Json, ConfigGivesEachChannelsByteAndOptions) {
    capture::Channels channels{};
    // The expected flags follow the bits: 209 is 128 + 64 + 16 + 1 and reads as active, rising and
    // trigger, while 248 is 128 + 64 + 32 + 16 + 8 and has all five options. The options byte must
    // come back as received, the 1 in 209 included.
    probe::applyConfigBytes(channels, probe::ConfigBytes{209, 0, 248});
    const QJsonArray array = readBack(cli::configJson(channels)).value("channels").toArray();
    ASSERT_EQ(array.size(), 3);
    struct Expected {
        int byte;
        bool active, rising, falling, trigger, inverted;
    };
    const Expected expected[] = {{209, true, true, false, true, false},
                                 {0, false, false, false, false, false},
                                 {248, true, true, true, true, true}};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const QJsonObject channel = array.at(c).toObject();
        EXPECT_EQ(channel.value("channel").toInt(), c + 1);
        EXPECT_EQ(channel.value("options_byte").toInt(), expected[c].byte);
        EXPECT_EQ(channel.value("active").toBool(), expected[c].active);
        EXPECT_EQ(channel.value("rising").toBool(), expected[c].rising);
        EXPECT_EQ(channel.value("falling").toBool(), expected[c].falling);
        EXPECT_EQ(channel.value("trigger").toBool(), expected[c].trigger);
        EXPECT_EQ(channel.value("inverted").toBool(), expected[c].inverted);
    }
}

TEST(Json, PortsKeepTheirTextsAndIds) {
    // A vendor id without a product id: each is optional on its own, and one being absent must not
    // hide the other.
    probe::PortDescription usb{"/dev/ttyUSB0", "FT232R \"USB\"\tUART", "Fábrica", "A5", 0x0403,
                               std::nullopt};
    probe::PortDescription plain{"/dev/ttyS0", "", "", "", std::nullopt, std::nullopt};
    const QJsonArray ports = readBack(cli::portsJson({usb, plain})).value("ports").toArray();
    ASSERT_EQ(ports.size(), 2);
    const QJsonObject first = ports.at(0).toObject();
    EXPECT_EQ(first.value("device").toString(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(first.value("description").toString(), QStringLiteral("FT232R \"USB\"\tUART"));
    EXPECT_EQ(first.value("manufacturer").toString(), QStringLiteral("Fábrica"));
    EXPECT_EQ(first.value("serial_number").toString(), QStringLiteral("A5"));
    EXPECT_EQ(first.value("vendor_id").toInt(), 0x0403);
    // isNull is false for a member that is not there, so this asks for the key to be present with
    // a null value.
    EXPECT_TRUE(first.value("product_id").isNull());
    const QJsonObject second = ports.at(1).toObject();
    EXPECT_TRUE(second.value("vendor_id").isNull());
    EXPECT_EQ(second.value("description").toString(), QString());

    EXPECT_EQ(readBack(cli::portsJson({})).value("ports").toArray().size(), 0);
}

// Rows as the values report lists them, with exact times: a timer overflow inside the pulse,
// the falling edge first (falling-edge mode), a rise that never fell, single ticks.
TEST(Json, RowsCarryTheirCountsAndExactTimes) {
    struct Case {
        capture::EdgePair row;
        double risingUs;
        double fallingUs;
        double pulseUs;
    };
    // Counts are overflows then ticks, rising before falling. In the first case the fall is at
    // 65536 + 4464 = 70000 ticks, 14000 us, 2000 us after the rise at 60000 ticks. In the second
    // the fall comes first, and the pulse is still a positive 1000. In the third the fall has zero
    // counts, so its time is 0 and the pulse is the whole 7000.
    const std::vector<Case> cases{
        {{0, 60000, 1, 4464}, 12000, 14000, 2000}, {{0, 30000, 0, 25000}, 6000, 5000, 1000},
        {{0, 35000, 0, 0}, 7000, 0, 7000},         {{0, 1, 0, 4}, 0.2, 0.8, 0.6},
        {{2, 4, 2, 9}, 26215.2, 26216.2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.risingUs);
        const QJsonObject row = readBack(cli::rowJson(7, c.row));
        EXPECT_EQ(row.value("row").toInt(), 7);
        const QJsonObject rising = row.value("rising").toObject();
        const QJsonObject falling = row.value("falling").toObject();
        EXPECT_EQ(rising.value("overflows").toInt(), c.row.risingOverflows);
        EXPECT_EQ(rising.value("count").toInt(), c.row.risingTicks);
        EXPECT_EQ(falling.value("overflows").toInt(), c.row.fallingOverflows);
        EXPECT_EQ(falling.value("count").toInt(), c.row.fallingTicks);
        // Exact equality is meant: a time written as its shortest decimal parses to the same
        // double as the literal in the table, so no tolerance is needed.
        EXPECT_EQ(rising.value("us").toDouble(), c.risingUs);
        EXPECT_EQ(falling.value("us").toDouble(), c.fallingUs);
        EXPECT_EQ(row.value("pulse_us").toDouble(), c.pulseUs);
    }
}

// The demo-like capture with channel 2 switched off: its known waveforms give the figures.
TEST(Json, CaptureGivesRowsStatisticsAndFiles) {
    capture::Channels channels = capture_test::demoLike();
    channels[1].active = false;
    // Follows the change of the flag so that the packed options agree with it; the comparison test
    // does the same after setting the inversion.
    capture::packOptions(channels[1]);
    cli::CaptureFacts facts;
    facts.captureFile = "día.qcap";
    facts.statistics = true;
    facts.files = {{"--vcd", "out.vcd"}, {"--save", "copia.qcap"}};
    const QJsonObject document = readBack(cli::captureJson(channels, facts));

    EXPECT_EQ(document.value("capture_file").toString(), QStringLiteral("día.qcap"));
    // Without a comparison the key is left out altogether, unlike capture_file, which is present
    // as null when there is no file.
    EXPECT_FALSE(document.contains("comparison"));
    const QJsonArray files = document.value("files").toArray();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(0).toObject().value("option").toString(), QStringLiteral("--vcd"));
    EXPECT_EQ(files.at(0).toObject().value("file").toString(), QStringLiteral("out.vcd"));
    EXPECT_EQ(files.at(1).toObject().value("file").toString(), QStringLiteral("copia.qcap"));

    const QJsonArray array = document.value("channels").toArray();
    ASSERT_EQ(array.size(), 3);
    const QJsonObject square = array.at(0).toObject();
    const QJsonObject off = array.at(1).toObject();
    const QJsonObject bursts = array.at(2).toObject();
    EXPECT_EQ(square.value("rows").toArray().size(), 100);
    EXPECT_EQ(off.value("rows").toArray().size(), 0);
    EXPECT_FALSE(off.value("active").toBool());
    // Statistics were asked for, so the key is there, but null for a channel that is off. When
    // they are not asked for, no channel has the key.
    EXPECT_TRUE(off.value("statistics").isNull());
    EXPECT_EQ(bursts.value("rows").toArray().size(), 32);
    const QJsonObject lastRow = square.value("rows").toArray().last().toObject();
    // Rows are numbered from 0, so the hundredth is 99, and it rises at 1000 + 99 * 10000 = 991000
    // us.
    EXPECT_EQ(lastRow.value("row").toInt(), 99);
    EXPECT_EQ(lastRow.value("rising").toObject().value("us").toDouble(), 991000);

    // 100 Hz square wave: 5 ms high and low.
    const QJsonObject squareStats = square.value("statistics").toObject();
    EXPECT_EQ(squareStats.value("edges").toInt(), 200);
    EXPECT_EQ(squareStats.value("pulses").toInt(), 100);
    // A period runs from one rise to the next, so 100 pulses give 99; the lows counted below lie
    // between pulses and are 99 too.
    EXPECT_EQ(squareStats.value("periods").toInt(), 99);
    EXPECT_EQ(squareStats.value("mean_period_us").toDouble(), 10000);
    EXPECT_EQ(squareStats.value("frequency_hz").toDouble(), 100);
    EXPECT_EQ(squareStats.value("duty_percent").toDouble(), 50);
    EXPECT_EQ(squareStats.value("high").toObject().value("min_us").toDouble(), 5000);
    EXPECT_EQ(squareStats.value("low").toObject().value("count").toInt(), 99);

    // Idle high, bursts of 600 us low pulses 1 ms apart, bursts 250 ms apart: highs of 400 us
    // in a burst and 242.4 ms between bursts.
    const QJsonObject burstStats = bursts.value("statistics").toObject();
    EXPECT_EQ(burstStats.value("edges").toInt(), 64);
    const QJsonObject high = burstStats.value("high").toObject();
    // Four bursts of eight pulses leave 4 * 7 = 28 short highs inside the bursts and 3 long ones
    // between them. A long one lasts 250000 - 7 * 1000 - 600 = 242400 us.
    EXPECT_EQ(high.value("count").toInt(), 31);
    EXPECT_EQ(high.value("min_us").toDouble(), 400);
    EXPECT_EQ(high.value("max_us").toDouble(), 242400);
    EXPECT_DOUBLE_EQ(high.value("mean_us").toDouble(), (28 * 400.0 + 3 * 242400.0) / 31);
    const QJsonObject low = burstStats.value("low").toObject();
    EXPECT_EQ(low.value("min_us").toDouble(), 600);
    EXPECT_EQ(low.value("max_us").toDouble(), 600);
}

TEST(Json, CaptureWithoutStatisticsOrFileSaysSo) {
    capture::Channels channels{};
    channels[0] = capture_test::channel(true, false, {capture_test::row(1000, 1500)});
    channels[1] = capture_test::channel(true, false, {}, true);
    const QJsonObject document = readBack(cli::captureJson(channels, {}));
    EXPECT_TRUE(document.value("capture_file").isNull());
    EXPECT_EQ(document.value("files").toArray().size(), 0);
    const QJsonArray array = document.value("channels").toArray();
    for (const auto& channel : array) {
        EXPECT_FALSE(channel.toObject().contains("statistics"));
    }
    EXPECT_EQ(array.at(0).toObject().value("rows").toArray().size(), 1);
    // An active channel without a row has none to list.
    EXPECT_EQ(array.at(1).toObject().value("rows").toArray().size(), 0);
}

// One difference of each sort a capture gives here: an edge a tick late on channel 1, the
// inversion on channel 2, and channel 3's last pulse missing (its two edges).
TEST(Json, ComparisonGivesEveryDifferenceExactly) {
    const capture::Channels reference = capture_test::demoLike();
    capture::Channels current = reference;
    // Row 2 holds edges 5 and 6, as edges are counted from 1 and each row has two. Its rise is at
    // 1000 + 2 * 10000 = 21000 us and moves to 21000.2.
    ++current[0].edges[2].risingTicks;
    current[1].inverted = true;
    capture::packOptions(current[1]);
    current[2].edges[31] = {};
    compare::ComparisonSettings settings;
    settings.alignment = {compare::AlignmentMode::FirstEdge};
    // With no tolerance a single tick, two tenths of a microsecond, is already a difference.
    settings.toleranceTenthsUs = 0;
    const compare::Comparison comparison = compare::compareCaptures(reference, current, settings);
    const QJsonObject json = readBack(cli::comparisonJson(comparison, "patrón.qcap", std::nullopt));

    EXPECT_EQ(json.value("reference_file").toString(), QStringLiteral("patrón.qcap"));
    EXPECT_TRUE(json.value("current_file").isNull());
    EXPECT_EQ(json.value("alignment").toString(), QStringLiteral("first"));
    EXPECT_TRUE(json.value("alignment_channel").isNull());
    EXPECT_EQ(json.value("tolerance_us").toDouble(), 0);
    EXPECT_FALSE(json.value("same").toBool());
    EXPECT_EQ(json.value("reference_offset_us").toDouble(), 1000);
    // Both first edges at 1000 us: the current capture is the reference's time + 0.
    EXPECT_EQ(json.value("offset_us").toDouble(), 0);
    EXPECT_EQ(json.value("verdict").toString().toStdString(),
              reports::comparisonVerdict(comparison));

    struct Expected {
        int channel;
        const char* kind;
        QJsonValue referenceEdge;
        QJsonValue currentEdge;
        QJsonValue referenceUs;
        QJsonValue deltaUs;
    };
    // Compared as a JSON value, so a key that is absent, which Qt reports as undefined, does not
    // pass for null.
    const QJsonValue null(QJsonValue::Null);
    // Each capture's own times, as recorded; channel 3's bursts start at 100 ms.
    const std::vector<Expected> expected{
        {1, "moved_edge", 5, 5, 21000, 0.2},
        {2, "inversion_differs", null, null, null, null},
        {3, "missing_edge", 63, null, 857000, null},
        {3, "missing_edge", 64, null, 857600, null},
    };
    const QJsonArray differences = json.value("differences").toArray();
    // Stops here on a wrong count, since the loop pairs the two lists by position; differences are
    // expected grouped by channel. The last pulse of channel 3 starts at 100000 + 3 * 250000 + 7 *
    // 1000 = 857000 us and ends 600 us later.
    ASSERT_EQ(differences.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject difference = differences.at(static_cast<qsizetype>(i)).toObject();
        EXPECT_EQ(difference.value("channel").toInt(), expected[i].channel);
        EXPECT_EQ(difference.value("kind").toString(), QString::fromLatin1(expected[i].kind));
        EXPECT_EQ(difference.value("reference_edge"), expected[i].referenceEdge);
        EXPECT_EQ(difference.value("current_edge"), expected[i].currentEdge);
        EXPECT_EQ(difference.value("reference_us"), expected[i].referenceUs);
        EXPECT_EQ(difference.value("delta_us"), expected[i].deltaUs);
        EXPECT_FALSE(difference.value("text").toString().isEmpty());
    }
    EXPECT_TRUE(differences.at(0).toObject().value("rising").toBool());
    EXPECT_EQ(differences.at(0).toObject().value("current_us").toDouble(), 21000.2);
    EXPECT_TRUE(differences.at(1).toObject().value("rising").isNull());
    // The earliest in time is channel 1's moved edge.
    EXPECT_EQ(json.value("first_difference").toInt(), 0);

    const QJsonArray channels = json.value("channels").toArray();
    ASSERT_EQ(channels.size(), 3);
    const QJsonObject first = channels.at(0).toObject();
    // The moved edge still counts as compared, and the mean is taken over all 200 edges, not just
    // the one that differs: 0.2 / 200 = 0.001 us.
    EXPECT_EQ(first.value("compared").toInt(), 200);
    EXPECT_EQ(first.value("differences").toInt(), 1);
    EXPECT_EQ(first.value("largest_delta_us").toDouble(), 0.2);
    EXPECT_EQ(first.value("largest_at_reference_edge").toInt(), 5);
    EXPECT_EQ(first.value("largest_at_us").toDouble(), 21000);
    EXPECT_DOUBLE_EQ(first.value("mean_delta_us").toDouble(), 0.2 / 200);
    const QJsonObject second = channels.at(1).toObject();
    EXPECT_FALSE(second.value("reference_options").toObject().value("inverted").toBool());
    EXPECT_TRUE(second.value("current_options").toObject().value("inverted").toBool());
    EXPECT_EQ(second.value("differences").toInt(), 1);
    const QJsonObject third = channels.at(2).toObject();
    EXPECT_EQ(third.value("reference_edges").toInt(), 64);
    EXPECT_EQ(third.value("current_edges").toInt(), 62);
}

TEST(Json, ComparisonSaysItsSettingsAndASameVerdict) {
    const capture::Channels capture = capture_test::demoLike();
    compare::ComparisonSettings settings;
    // The channel is an index from 0 in the settings and a number from 1 in the document, so 2
    // here is read back as 3. The tolerance is in tenths, so 4 is read back as 0.4 us.
    settings.alignment = {compare::AlignmentMode::ChannelEdge, 2};
    settings.toleranceTenthsUs = 4;
    const QJsonObject json = readBack(cli::comparisonJson(
        compare::compareCaptures(capture, capture, settings), "a.qcap", std::string("b.qcap")));
    EXPECT_EQ(json.value("current_file").toString(), QStringLiteral("b.qcap"));
    EXPECT_EQ(json.value("alignment").toString(), QStringLiteral("channel"));
    EXPECT_EQ(json.value("alignment_channel").toInt(), 3);
    EXPECT_EQ(json.value("tolerance_us").toDouble(), 0.4);
    // Aligned on channel 3's first edge, at 100 ms.
    EXPECT_EQ(json.value("current_offset_us").toDouble(), 100000);
    EXPECT_TRUE(json.value("same").toBool());
    // Null and not 0, because first_difference is an index into the differences and 0 names the
    // first of them.
    EXPECT_TRUE(json.value("first_difference").isNull());
    EXPECT_EQ(json.value("differences").toArray().size(), 0);
    for (const auto& channel : json.value("channels").toArray()) {
        EXPECT_EQ(channel.toObject().value("mean_delta_us").toDouble(), 0);
        EXPECT_EQ(channel.toObject().value("largest_delta_us").toDouble(), 0);
    }
}

} // namespace
