/*
 * Builds the JSON objects of repeated downloads from the results and the facts of the run.
 * roundsJson makes the whole document by calling roundJson for each round and acrossRoundsJson
 * once; RoundsDocument calls those two itself to handle one round at a time. A written round
 * starts as the object of a single capture and a failed one as nulls and empty arrays, and either
 * then gets its verdicts, number, status and message.
 */
#include "cli/rounds_json.h"

#include "cli/capture_json.h"
#include "cli/cli_options.h"
#include "cli/comparison_json.h"
#include "cli/failure_marks.h"
#include "cli/json_document.h"
#include "cli/rules_json.h"

#include <QJsonArray>

#include <array>

namespace cli {

namespace {

using capture::Figure;

// Each figure of the spread, its key, and whether it is a length in ticks (else a plain
// number: Hz, %).
struct FigureKey {
    Figure figure;
    const char* key;
    bool ticks;
};
// The size comes from kFigureCount, so a figure that gets no row here leaves an entry whose key is
// null.
constexpr std::array<FigureKey, capture::kFigureCount> kFigureKeys{{
    {Figure::Period, "period_us", true},
    {Figure::High, "high_us", true},
    {Figure::Low, "low_us", true},
    {Figure::Frequency, "frequency_hz", false},
    {Figure::Duty, "duty_percent", false},
}};

// {"rounds", "min", "mean", "max", "stddev"} over the rounds that showed the figure; the four
// are null when none did.
QJsonObject spreadJson(const std::optional<capture::Spread>& spread, bool ticks) {
    // A mean or deviation of whole ticks can be a fraction, as the mean of 5 and 6 ticks is 5.5,
    // so the conversion takes a double.
    const auto value = [ticks](double number) {
        return ticks ? usOfMeanTicks(number) : QJsonValue(number);
    };
    const QJsonValue none(QJsonValue::Null);
    return QJsonObject{{QStringLiteral("rounds"), spread ? spread->count : 0},
                       {QStringLiteral("min"), spread ? value(spread->min) : none},
                       {QStringLiteral("mean"), spread ? value(spread->mean) : none},
                       {QStringLiteral("max"), spread ? value(spread->max) : none},
                       {QStringLiteral("stddev"), spread ? value(spread->deviation) : none}};
}

QJsonObject channelSpreadJson(int channel, const capture::ChannelSpread& spread) {
    QJsonArray edges;
    for (const capture::RoundEdges& round : spread.edges) {
        edges.append(QJsonObject{{QStringLiteral("round"), round.round},
                                 {QStringLiteral("edges"), round.edges}});
    }
    QJsonObject object{{QStringLiteral("channel"), channel + 1},
                       {QStringLiteral("rounds"), spread.rounds},
                       {QStringLiteral("edges_change"), spread.edgesChange},
                       {QStringLiteral("edges_per_round"), edges}};
    for (const FigureKey& key : kFigureKeys) {
        object.insert(QLatin1String(key.key), spreadJson(spread[key.figure], key.ticks));
    }
    return object;
}

} // namespace

QJsonObject acrossRoundsJson(const RepeatResults& results, const RoundsFacts& facts) {
    // Counted from the rounds that ran, not those asked: with 10 asked and a stop at a failed
    // fourth round, ran is 4, written 3 and failed 1.
    const int ran = static_cast<int>(results.rounds.size());
    QJsonObject object{{QStringLiteral("asked"), results.asked},
                       {QStringLiteral("captured"), results.written()},
                       {QStringLiteral("failed"), ran - results.written()},
                       {QStringLiteral("passed"), facts.reference ? QJsonValue(results.passed())
                                                                  : QJsonValue(QJsonValue::Null)}};
    if (facts.statistics) {
        QJsonArray channels;
        for (int c = 0; c < capture::kChannelCount; ++c) {
            const auto& spread = results.spreads[static_cast<std::size_t>(c)];
            // A channel without a spread still takes its place as null, so the position in the
            // array keeps telling the channel.
            channels.append(spread ? QJsonValue(channelSpreadJson(c, *spread))
                                   : QJsonValue(QJsonValue::Null));
        }
        object.insert(QStringLiteral("channels"), channels);
    }
    if (facts.rulesFile && facts.rules != nullptr && facts.judgedRounds != nullptr) {
        object.insert(
            QStringLiteral("rules"),
            acrossRoundsRulesJson(*facts.rules,
                                  rules::acrossRounds(facts.rules->size(), *facts.judgedRounds)));
    }
    return object;
}

QJsonObject roundJson(const RoundResult& round, const RoundsFacts& facts) {
    QJsonObject object;
    // A written round whose channels were already let go would take the branch for failed rounds,
    // so its object has to be made before they are released.
    if (round.written && round.channels) {
        CaptureFacts capture;
        capture.statistics = facts.statistics;
        if (facts.reference && round.comparison) {
            capture.comparison = comparisonJson(*round.comparison, *facts.reference, std::nullopt);
        }
        for (const NamedFile& file : facts.files) {
            capture.files.push_back({file.option, roundFileName(file.name, round.number)});
        }
        // withFailureMarks is given a rule list even when the run has no rules. As a const vector
        // with a name, like *facts.rules, this one lets the conditional below choose between them
        // without a copy.
        static const std::vector<rules::Rule> kNoRules;
        capture.marks =
            facts.markFailures
                ? withFailureMarks(facts.marks, round.comparison ? &*round.comparison : nullptr,
                                   facts.rules != nullptr ? *facts.rules : kNoRules,
                                   facts.rules != nullptr && round.verdicts ? &*round.verdicts
                                                                            : nullptr)
                : capture::marksInTimeOrder(facts.marks);
        object = captureJson(*round.channels, capture);
    } else {
        // Nothing of a round that failed was written: each of its outputs is all or nothing.
        const QJsonValue none(QJsonValue::Null);
        object = QJsonObject{{QStringLiteral("capture_file"), none},
                             {QStringLiteral("channels"), none},
                             {QStringLiteral("files"), QJsonArray()},
                             {QStringLiteral("marks"), QJsonArray()}};
        // For a failed round, null says that a comparison was asked for and could not be made;
        // without a reference there is no key.
        if (facts.reference) {
            object.insert(QStringLiteral("comparison"), none);
        }
    }
    if (facts.rulesFile && facts.rules != nullptr) {
        object.insert(QStringLiteral("rules"),
                      round.verdicts
                          ? QJsonValue(rulesJson(*facts.rulesFile, *facts.rules, *round.verdicts))
                          : QJsonValue(QJsonValue::Null));
    }
    // QJsonObject keeps its keys sorted, so adding these last does not put them last in the text.
    object.insert(QStringLiteral("round"), round.number);
    object.insert(QStringLiteral("status"), exitCode(round.status));
    object.insert(QStringLiteral("message"), round.message.empty()
                                                 ? QJsonValue(QJsonValue::Null)
                                                 : QJsonValue(utf8Text(round.message)));
    return object;
}

// Needs the channels of every written round still held, unlike a document made round by round.
QJsonObject roundsJson(const RepeatResults& results, const RoundsFacts& facts) {
    QJsonArray rounds;
    for (const RoundResult& round : results.rounds) {
        rounds.append(roundJson(round, facts));
    }
    return QJsonObject{{QStringLiteral("rounds"), rounds},
                       {QStringLiteral("across_rounds"), acrossRoundsJson(results, facts)}};
}

} // namespace cli
