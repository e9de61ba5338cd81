/*
 * Turns a capture's channel tables and the facts of its command into one JSON object. captureJson
 * walks the channels and puts together each one's options, its rows through rowJson and, when
 * asked for, its figures through statisticsJson; files, marks and the comparison follow. Edge
 * counts go out raw beside the microseconds derived from them, and a length with nothing measured
 * is written as null.
 */
#include "cli/capture_json.h"

#include "capture/channel_stats.h"
#include "capture/level_timeline.h"
#include "cli/json_document.h"
#include "cli/probe_json.h"

#include <QJsonArray>

#include <cstdlib>

namespace cli {

namespace {

// The microseconds come from both counts joined by totalTicks, so a reader gets the edge's time
// without knowing how long a timer overflow is.
QJsonObject edgeJson(std::int32_t overflows, std::int32_t count) {
    return QJsonObject{{QStringLiteral("overflows"), overflows},
                       {QStringLiteral("count"), count},
                       {QStringLiteral("us"), usOfTicks(capture::totalTicks(overflows, count))}};
}

// With a count of 0 the min, mean and max are null, so that a span never seen cannot be read as
// one of 0 us; the keys are there either way.
QJsonObject spanJson(const capture::SpanStats& span) {
    const bool any = span.count > 0;
    const QJsonValue none(QJsonValue::Null);
    return QJsonObject{{QStringLiteral("count"), span.count},
                       {QStringLiteral("min_us"), any ? usOfTicks(span.minTicks) : none},
                       {QStringLiteral("mean_us"), any ? usOfMeanTicks(span.meanTicks) : none},
                       {QStringLiteral("max_us"), any ? usOfTicks(span.maxTicks) : none}};
}

} // namespace

// Either edge may come first: rising at 100 ticks and falling at 40 give a pulse of 60 ticks, the
// same as 40 and 100.
QJsonObject rowJson(int index, const capture::EdgePair& row) {
    const std::int64_t rising = capture::totalTicks(row.risingOverflows, row.risingTicks);
    const std::int64_t falling = capture::totalTicks(row.fallingOverflows, row.fallingTicks);
    return QJsonObject{
        {QStringLiteral("row"), index},
        {QStringLiteral("rising"), edgeJson(row.risingOverflows, row.risingTicks)},
        {QStringLiteral("falling"), edgeJson(row.fallingOverflows, row.fallingTicks)},
        {QStringLiteral("pulse_us"), usOfTicks(std::llabs(falling - rising))}};
}

QJsonObject statisticsJson(const capture::ChannelRecord& channel) {
    const capture::ChannelStats stats =
        capture::channelStatistics(capture::channelTimeline(channel));
    // The optional is empty when there is no mean period; testing it first keeps the dereference
    // valid.
    const QJsonValue meanPeriod =
        stats.meanPeriodTicks ? usOfMeanTicks(*stats.meanPeriodTicks) : QJsonValue::Null;
    return QJsonObject{{QStringLiteral("edges"), stats.edges},
                       {QStringLiteral("pulses"), stats.pulses},
                       {QStringLiteral("periods"), stats.periods},
                       {QStringLiteral("high"), spanJson(stats.high)},
                       {QStringLiteral("low"), spanJson(stats.low)},
                       {QStringLiteral("mean_period_us"), meanPeriod},
                       {QStringLiteral("frequency_hz"), numberOrNull(stats.frequencyHz)},
                       {QStringLiteral("duty_percent"), numberOrNull(stats.dutyPercent)}};
}

QJsonObject captureJson(const capture::Channels& channels, const CaptureFacts& facts) {
    QJsonArray channelArray;
    for (int c = 0; c < capture::kChannelCount; ++c) {
        const capture::ChannelRecord& record = channels[static_cast<std::size_t>(c)];
        QJsonObject channel = channelJson(c, record);
        // The rows the values report lists: an active channel's present rows, when it has an
        // edge mode.
        QJsonArray rows;
        if (record.active && (record.rising || record.falling)) {
            // i is the row's place in the table, not in the list: with rows 0 and 2 present the
            // output has "row" 0 and 2.
            for (int i = 0; i < capture::kEdgeCapacity; ++i) {
                if (capture::rowPresent(record.edges[static_cast<std::size_t>(i)])) {
                    rows.append(rowJson(i, record.edges[static_cast<std::size_t>(i)]));
                }
            }
        }
        channel.insert(QStringLiteral("rows"), rows);
        // Without the statistics flag the key is absent, which a reader can tell from the null of
        // an inactive channel.
        if (facts.statistics) {
            channel.insert(QStringLiteral("statistics"),
                           record.active ? QJsonValue(statisticsJson(record)) : QJsonValue::Null);
        }
        channelArray.append(channel);
    }
    QJsonArray files;
    for (const NamedFile& file : facts.files) {
        files.append(QJsonObject{{QStringLiteral("option"), utf8Text(file.option)},
                                 {QStringLiteral("file"), utf8Text(file.name)}});
    }
    QJsonArray marks;
    // The cast on the ticks picks QJsonValue's 64-bit constructor; where int64_t is long and not
    // long long the choice would be ambiguous.
    for (const capture::CaptureMark& mark : facts.marks) {
        marks.append(QJsonObject{{QStringLiteral("name"), utf8Text(mark.name)},
                                 {QStringLiteral("us"), usOfTicks(mark.ticks)},
                                 {QStringLiteral("ticks"), static_cast<qint64>(mark.ticks)},
                                 {QStringLiteral("note"), utf8Text(mark.note)}});
    }
    QJsonObject object{
        {QStringLiteral("capture_file"),
         facts.captureFile ? QJsonValue(utf8Text(*facts.captureFile)) : QJsonValue::Null},
        {QStringLiteral("channels"), channelArray},
        {QStringLiteral("files"), files},
        {QStringLiteral("marks"), marks}};
    // Left out altogether, not null, when nothing was compared.
    if (facts.comparison) {
        object.insert(QStringLiteral("comparison"), *facts.comparison);
    }
    return object;
}

} // namespace cli
