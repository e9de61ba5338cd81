/*
 * Turns a finished comparison into the JSON object that describes it. comparisonJson builds one
 * object per channel and one per difference, then joins them with the settings, the offsets and
 * the verdict. It computes no differences of its own: it converts ticks to microseconds, gives
 * enumerators stable names, and counts channels and edges from 1 where the comparison counts from
 * 0. Values that do not apply are written as null, so that a reader can tell them from zero or
 * false.
 */
#include "cli/comparison_json.h"

#include "cli/json_document.h"
#include "compare/difference_text.h"
#include "reports/comparison_report.h"

#include <QJsonArray>

#include <array>

namespace cli {

namespace {

using compare::DifferenceKind;

struct KindName {
    DifferenceKind kind;
    const char* name;
};

// These names are what a reader of the document matches on, so changing one changes the format.
// The size is written out: a new kind needs a row here and a larger count.
constexpr std::array<KindName, 7> kKindNames{{
    {DifferenceKind::MovedEdge, "moved_edge"},
    {DifferenceKind::MissingEdge, "missing_edge"},
    {DifferenceKind::ExtraEdge, "extra_edge"},
    {DifferenceKind::ActiveInReferenceOnly, "active_in_reference_only"},
    {DifferenceKind::ActiveInCurrentOnly, "active_in_current_only"},
    {DifferenceKind::EdgeModeDiffers, "edge_mode_differs"},
    {DifferenceKind::InversionDiffers, "inversion_differs"},
}};

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new mode. Until it has a case, such a mode gives an empty name.
const char* alignmentName(compare::AlignmentMode mode) {
    switch (mode) {
    case compare::AlignmentMode::None:
        return "none";
    case compare::AlignmentMode::FirstEdge:
        return "first";
    case compare::AlignmentMode::ChannelEdge:
        return "channel";
    case compare::AlignmentMode::Best:
        return "best";
    case compare::AlignmentMode::Offset:
        return "offset";
    }
    return "";
}

QJsonValue usOrNull(const std::optional<std::int64_t>& ticks) {
    return ticks ? usOfTicks(*ticks) : QJsonValue::Null;
}

// An edge index counted from 1, or null.
QJsonValue edgeNumber(const std::optional<std::size_t>& index) {
    // Index 0 is written as 1. The cast comes before the addition because QJsonValue takes signed
    // 64-bit integers, not std::size_t.
    return index ? QJsonValue(static_cast<qint64>(*index) + 1) : QJsonValue::Null;
}

// The flags go by position, so their order has to follow channelOptionsJson's parameters.
QJsonObject optionsJson(const compare::ChannelOptions& options) {
    return channelOptionsJson(options.active, options.rising, options.falling, options.trigger,
                              options.inverted);
}

QJsonObject channelJson(const compare::Comparison& comparison, int channel,
                        const compare::ChannelComparison& compared) {
    const compare::ChannelSummary& summary = compared.summary;
    // The largest |Δ|'s edge and its time in the reference.
    QJsonValue largestAtUs = QJsonValue::Null;
    // Without a largest Δ there is no edge to look up, and the time stays null. The offset moves
    // the change from the reference's own time to the aligned one: a change at tick 100 with an
    // offset of -40 is reported at tick 60. at() throws if the index does not belong to this
    // timeline.
    if (summary.largestAtReferenceEdge) {
        largestAtUs =
            usOfTicks(compared.referenceTimeline.changes.at(*summary.largestAtReferenceEdge).ticks +
                      comparison.referenceOffsetTicks);
    }
    // The mean Δ as near as a double gets: the sum is exact, the quotient is not.
    QJsonValue meanDelta = QJsonValue::Null;
    // With no edges compared the mean stays null, which also avoids dividing by zero. Both
    // operands become doubles first: a sum of -3 ticks over 2 edges is -1.5, where integer
    // division would give -1.
    if (summary.compared > 0) {
        meanDelta = usOfMeanTicks(static_cast<double>(summary.deltaSumTicks) /
                                  static_cast<double>(summary.compared));
    }
    return QJsonObject{
        {QStringLiteral("channel"), channel + 1},
        {QStringLiteral("reference_options"), optionsJson(compared.referenceOptions)},
        {QStringLiteral("current_options"), optionsJson(compared.currentOptions)},
        {QStringLiteral("edges_compared"), compared.edgesCompared()},
        {QStringLiteral("reference_edges"), static_cast<qint64>(summary.referenceEdges)},
        {QStringLiteral("current_edges"), static_cast<qint64>(summary.currentEdges)},
        {QStringLiteral("compared"), static_cast<qint64>(summary.compared)},
        {QStringLiteral("differences"), static_cast<qint64>(summary.differences)},
        {QStringLiteral("largest_delta_us"), usOrNull(summary.largestDeltaTicks)},
        {QStringLiteral("largest_at_reference_edge"), edgeNumber(summary.largestAtReferenceEdge)},
        {QStringLiteral("largest_at_us"), largestAtUs},
        {QStringLiteral("mean_delta_us"), meanDelta},
        {QStringLiteral("outside_span"), static_cast<qint64>(summary.outsideSpan)},
    };
}

QJsonObject differenceJson(const compare::Comparison& comparison,
                           const compare::Difference& difference) {
    // Only these three kinds concern a single edge. For the others, rising would be a meaningless
    // false, so it is written as null.
    const bool edge = difference.kind == DifferenceKind::MovedEdge ||
                      difference.kind == DifferenceKind::MissingEdge ||
                      difference.kind == DifferenceKind::ExtraEdge;
    return QJsonObject{
        {QStringLiteral("channel"), difference.channel + 1},
        {QStringLiteral("kind"), QString::fromLatin1(differenceKindName(difference.kind))},
        {QStringLiteral("text"), utf8Text(compare::differenceText(comparison, difference))},
        {QStringLiteral("rising"), edge ? QJsonValue(difference.rising) : QJsonValue::Null},
        {QStringLiteral("reference_edge"), edgeNumber(difference.referenceEdge)},
        {QStringLiteral("current_edge"), edgeNumber(difference.currentEdge)},
        {QStringLiteral("reference_us"), usOrNull(difference.referenceTicks)},
        {QStringLiteral("current_us"), usOrNull(difference.currentTicks)},
        {QStringLiteral("delta_us"), usOrNull(difference.deltaTicks())},
    };
}

} // namespace

const char* differenceKindName(DifferenceKind kind) {
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    // Reached only by a kind without a row in kKindNames; its difference is still written, with an
    // empty kind.
    return "";
}

// The caller gives the file names, as the comparison is not asked for them; without currentFile,
// current_file is null.
QJsonObject comparisonJson(const compare::Comparison& comparison, const std::string& referenceFile,
                           const std::optional<std::string>& currentFile) {
    const compare::Alignment& alignment = comparison.settings.alignment;
    QJsonArray channels;
    // The position in comparison.channels is the channel's number, from 0; channelJson writes it
    // from 1.
    for (std::size_t c = 0; c < comparison.channels.size(); ++c) {
        channels.append(channelJson(comparison, static_cast<int>(c), comparison.channels[c]));
    }
    QJsonArray differences;
    // The comparison's order is kept and none is left out, however many there are.
    for (const compare::Difference& difference : comparison.differences) {
        differences.append(differenceJson(comparison, difference));
    }
    // Written as the comparison holds it, without the 1 that channel and edge numbers get.
    const QJsonValue firstDifference =
        comparison.firstDifference ? QJsonValue(static_cast<qint64>(*comparison.firstDifference))
                                   : QJsonValue::Null;
    // alignment_channel has a number only when the alignment is by a channel's edge; in the other
    // modes the stored channel is not used and null is written. QJsonObject sorts its keys, so the
    // order of these entries does not set the order in the document.
    return QJsonObject{
        {QStringLiteral("reference_file"), utf8Text(referenceFile)},
        {QStringLiteral("current_file"),
         currentFile ? QJsonValue(utf8Text(*currentFile)) : QJsonValue::Null},
        {QStringLiteral("alignment"), QString::fromLatin1(alignmentName(alignment.mode))},
        {QStringLiteral("alignment_channel"), alignment.mode == compare::AlignmentMode::ChannelEdge
                                                  ? QJsonValue(alignment.channel + 1)
                                                  : QJsonValue::Null},
        {QStringLiteral("tolerance_us"), usOfTenths(comparison.settings.toleranceTenthsUs)},
        {QStringLiteral("reference_aligned"), comparison.referenceAligned},
        {QStringLiteral("current_aligned"), comparison.currentAligned},
        {QStringLiteral("reference_offset_us"), usOfTicks(comparison.referenceOffsetTicks)},
        {QStringLiteral("current_offset_us"), usOfTicks(comparison.currentOffsetTicks)},
        {QStringLiteral("offset_us"), usOfTicks(comparison.offsetTicks())},
        {QStringLiteral("same"), comparison.same()},
        {QStringLiteral("verdict"), utf8Text(reports::comparisonVerdict(comparison))},
        {QStringLiteral("channels"), channels},
        {QStringLiteral("first_difference"), firstDifference},
        {QStringLiteral("differences"), differences},
    };
}

} // namespace cli
