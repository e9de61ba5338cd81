/*
 * Turns rules and their verdicts into JSON, for one capture or summed up over several rounds.
 * rulesJson pairs each rule with the verdict at the same index and hands both to ruleJson, which
 * converts limits, measured values and start times; acrossRoundsRulesJson pairs rules with their
 * summaries in the same way. The rule's measure picks the unit and the form of the number, and the
 * signal clock tells probe ticks from a dump's own units, so it must be the clock of the capture
 * that was judged.
 */
#include "cli/rules_json.h"

#include "cli/json_document.h"

#include <QJsonArray>

#include <optional>

namespace cli {

namespace {

// A value of the rule's quantity: times in microseconds (a limit need not be a whole tick; a
// dump's values need not be either, and are the nearest double to their exact time),
// frequencies in Hz, duty cycles in percent, edges as an integer.
QJsonValue quantityJson(rules::Measure measure, const std::optional<rules::Ratio>& value,
                        const rules::SignalClock& clock = {}) {
    // A rule may lack a limit; a missing one is null, so it cannot be taken for a limit of 0.
    if (!value) {
        return QJsonValue(QJsonValue::Null);
    }
    switch (rules::quantityOf(measure)) {
    case rules::Quantity::Time:
        // A dump's value is converted from the ratio alone, whereas its start time, counted in the
        // dump's units, needs the clock in insertTime.
        if (!clock.probeTicks()) {
            return rules::microsecondsOf(*value);
        }
        if (value->denominator() == 1) {
            return usOfTicks(value->numerator());
        }
        // A tick is 0.2 us, so a limit of 7/2 ticks becomes 3.5 * 0.2, about 0.7 us.
        return value->toDouble() * 0.2;
    case rules::Quantity::Count:
        // The fraction is dropped: a limit of 5/2 edges is written as 2.
        return static_cast<qint64>(value->floor());
    default:
        return value->toDouble();
    }
}

QString unitOf(rules::Measure measure) {
    // With no default case, a compiler that warns of unhandled enumerators points here when a
    // quantity is added. Count leaves the switch so that every path returns.
    switch (rules::quantityOf(measure)) {
    case rules::Quantity::Time:
        return QStringLiteral("us");
    case rules::Quantity::Frequency:
        return QStringLiteral("Hz");
    case rules::Quantity::Percent:
        return QStringLiteral("%");
    case rules::Quantity::Count:
        break;
    }
    return QStringLiteral("edges");
}

// Channels count from 0 in the rules and from 1 in the document: index 2 is written as 3.
QJsonObject edgeJson(const rules::EdgeSelector& edge) {
    return {{QStringLiteral("channel"), edge.channel + 1},
            {QStringLiteral("edge"),
             edge.rising ? QStringLiteral("rising") : QStringLiteral("falling")}};
}

QString crossedText(rules::Crossed crossed) {
    switch (crossed) {
    case rules::Crossed::Below:
        return QStringLiteral("min");
    case rules::Crossed::Above:
        return QStringLiteral("max");
    case rules::Crossed::Missing:
        break;
    }
    return QStringLiteral("missing");
}

// Where an instance starts: in exact microseconds, and for a dump in its own units as well, as
// the dump writes its times after "#".
void insertTime(QJsonObject& object, const rules::SignalClock& clock, std::int64_t at) {
    if (clock.probeTicks()) {
        object.insert(QStringLiteral("at_us"), usOfTicks(at));
        return;
    }
    object.insert(QStringLiteral("at_us"), rules::microsecondsOf(clock, at));
    object.insert(QStringLiteral("at_vcd"), static_cast<qint64>(at));
}

QJsonObject ruleJson(const rules::Rule& rule, const rules::RuleVerdict& verdict,
                     const rules::SignalClock& clock) {
    const rules::Measure measure = rule.measure;
    QJsonObject object{
        {QStringLiteral("name"), utf8Text(rule.name)},
        {QStringLiteral("measure"), QString::fromStdString(rules::measureKey(measure))},
        {QStringLiteral("unit"), unitOf(measure)},
        {QStringLiteral("min"), quantityJson(measure, rule.min, clock)},
        {QStringLiteral("max"), quantityJson(measure, rule.max, clock)},
        {QStringLiteral("optional"), rule.optional},
        {QStringLiteral("passed"), verdict.passed},
        {QStringLiteral("no_data"), verdict.noData},
        {QStringLiteral("instances"), verdict.instances},
    };
    // Both kinds of rule carry the same keys, null where they do not apply, so a reader can look
    // up channel, from and to in any rule.
    if (measure == rules::Measure::Delay) {
        object.insert(QStringLiteral("channel"), QJsonValue(QJsonValue::Null));
        object.insert(QStringLiteral("from"), edgeJson(rule.from));
        object.insert(QStringLiteral("to"), edgeJson(rule.to));
    } else {
        object.insert(QStringLiteral("channel"), rule.channel + 1);
        object.insert(QStringLiteral("from"), QJsonValue(QJsonValue::Null));
        object.insert(QStringLiteral("to"), QJsonValue(QJsonValue::Null));
    }
    QJsonValue worst(QJsonValue::Null);
    if (verdict.worst) {
        QJsonObject instance{
            {QStringLiteral("value"), quantityJson(measure, verdict.worst->value, clock)}};
        insertTime(instance, clock, verdict.worst->atTicks);
        worst = instance;
    }
    object.insert(QStringLiteral("worst"), worst);
    QJsonArray violations;
    // Each crossing carries the limit it crossed, so it can be read without going back to the
    // rule's min and max.
    for (const rules::Violation& violation : verdict.violations) {
        QJsonObject crossing{
            {QStringLiteral("value"), quantityJson(measure, violation.value, clock)},
            {QStringLiteral("crossed"), crossedText(violation.crossed)},
            {QStringLiteral("limit"), quantityJson(measure, violation.limit, clock)},
        };
        insertTime(crossing, clock, violation.atTicks);
        violations.append(crossing);
    }
    object.insert(QStringLiteral("violations"), violations);
    return object;
}

} // namespace

QJsonObject rulesJson(const std::string& rulesFile, const std::vector<rules::Rule>& rules,
                      const std::vector<rules::RuleVerdict>& verdicts,
                      const rules::SignalClock& clock) {
    QJsonArray list;
    // Stops at the shorter list, while total counts the verdicts: three rules with two verdicts
    // give two entries and a total of 2.
    for (std::size_t i = 0; i < rules.size() && i < verdicts.size(); ++i) {
        list.append(ruleJson(rules[i], verdicts[i], clock));
    }
    return {{QStringLiteral("file"), utf8Text(rulesFile)},
            {QStringLiteral("passed"), rules::passedCount(verdicts)},
            {QStringLiteral("total"), static_cast<int>(verdicts.size())},
            {QStringLiteral("rules"), list}};
}

// No clock comes in here: at_us is converted as probe ticks and the value under the default clock,
// so the summary must come from probe captures, not dumps.
QJsonArray acrossRoundsRulesJson(const std::vector<rules::Rule>& rules,
                                 const std::vector<rules::RoundsVerdict>& summary) {
    QJsonArray list;
    for (std::size_t i = 0; i < rules.size() && i < summary.size(); ++i) {
        const rules::RoundsVerdict& rule = summary[i];
        list.append(QJsonObject{
            {QStringLiteral("name"), utf8Text(rules[i].name)},
            {QStringLiteral("rounds"), rule.rounds},
            {QStringLiteral("rounds_passed"), rule.roundsPassed},
            {QStringLiteral("worst"),
             rule.worst
                 ? QJsonValue(QJsonObject{{QStringLiteral("round"), rule.worstRound},
                                          {QStringLiteral("at_us"), usOfTicks(rule.worst->atTicks)},
                                          {QStringLiteral("value"),
                                           quantityJson(rules[i].measure, rule.worst->value)}})
                 : QJsonValue(QJsonValue::Null)},
        });
    }
    return list;
}

} // namespace cli
