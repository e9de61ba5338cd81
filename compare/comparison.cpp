/*
 * Compares two captures edge by edge and collects their differences, with a summary and marks per
 * channel. compareSides runs the steps in a fixed order: find each side's offset, shift the
 * timelines onto a common axis, compare channel by channel, then pick the earliest difference.
 * Within a channel, DirectionMatcher pairs rising and falling edges separately and appends to the
 * one list of differences that all channels share. Edge indices always refer to a timeline's
 * changes, so marks, differences and summaries can point to the same edge. currentEdgeNear later
 * reads those marks to answer for a single time.
 */
#include "compare/comparison.h"

#include "compare/best_offset.h"
#include "compare/edge_matching.h"

#include <algorithm>

namespace compare {

namespace {

using capture::LevelTimeline;

std::int64_t magnitude(std::int64_t value) {
    return value < 0 ? -value : value;
}

// The values go by position: active, rising, falling, trigger, inverted. levelsSide fills the same
// struct in the same order, so a change to its fields must reach both.
ChannelOptions optionsOf(const capture::ChannelRecord& channel) {
    return {channel.active, channel.rising, channel.falling, channel.trigger, channel.inverted};
}

// The active channels' timelines of one capture; inactive channels have none.
std::array<LevelTimeline, capture::kChannelCount> timelines(const capture::Channels& channels) {
    std::array<LevelTimeline, capture::kChannelCount> found;
    for (std::size_t c = 0; c < found.size(); ++c) {
        // The slot of an inactive channel stays empty, so it takes no part in finding the first
        // edge.
        if (channels[c].active) {
            found[c] = capture::channelTimeline(channels[c]);
        }
    }
    return found;
}

// The time that becomes 0 under the alignment; none when the capture has no such edge.
std::optional<std::int64_t>
alignmentTime(const std::array<LevelTimeline, capture::kChannelCount>& channels,
              const Alignment& alignment) {
    switch (alignment.mode) {
    case AlignmentMode::None:
    case AlignmentMode::Best: // offsets of their own, set by the caller
    case AlignmentMode::Offset:
        // Zero leaves the capture's own times as they are. It also counts as aligned, unlike an
        // empty result; for Best and Offset, alignOffsets then replaces the current capture's
        // value.
        return 0;
    case AlignmentMode::ChannelEdge: {
        // at() throws for a channel number outside the array, a negative one included, as the cast
        // makes it huge.
        const LevelTimeline& timeline = channels.at(static_cast<std::size_t>(alignment.channel));
        if (timeline.changes.empty()) {
            return std::nullopt;
        }
        return timeline.changes.front().ticks;
    }
    case AlignmentMode::FirstEdge:
        break;
    }
    // Only the front of each timeline is looked at, which relies on changes being in time order.
    std::optional<std::int64_t> first;
    for (const LevelTimeline& timeline : channels) {
        if (!timeline.changes.empty() && (!first || timeline.changes.front().ticks < *first)) {
            first = timeline.changes.front().ticks;
        }
    }
    return first;
}

// A difference of a whole channel: its activity or an option.
Difference channelDifference(int channel, DifferenceKind kind) {
    // The edge fields and times stay unset. Code that needs a time must therefore test
    // alignedTicks first, as the search for the earliest difference does.
    Difference difference;
    difference.channel = channel;
    difference.kind = kind;
    return difference;
}

// Subtracts, so the edge whose time was taken as offset lands on 0: with offset 500, a change at
// 520 moves to 20. Adding the offset back gives the capture's own time again.
void shift(std::array<LevelTimeline, capture::kChannelCount>& channels, std::int64_t offset) {
    for (LevelTimeline& timeline : channels) {
        for (capture::LevelChange& change : timeline.changes) {
            change.ticks -= offset;
        }
    }
}

// What a channel's comparison takes from the two sides beyond its timelines, on the aligned
// axis: whether options can differ, and the span the current capture recorded when a
// levels-only reference may run past it.
struct ChannelRules {
    // Levels alone carry no edge mode or inversion, so comparing these would report differences
    // that mean nothing.
    bool optionsCompared = true;
    std::optional<std::int64_t> spanStart; // none: no reference edge is outside the span
    std::optional<std::int64_t> spanEnd;   // none: the table did not fill up

    // Both ends belong to the span: an edge exactly at spanStart or spanEnd is still compared. A
    // missing bound excludes nothing on its side.
    bool outside(std::int64_t alignedTicks) const {
        return (spanStart && alignedTicks < *spanStart) || (spanEnd && alignedTicks > *spanEnd);
    }
};

// Pairs one direction's edges of a channel and records the pairs, the marks and the edge
// differences.
class DirectionMatcher {
public:
    // Holds references to the channel, the rules and the list of differences, so all three must
    // outlive the matcher. The offsets are copied, and must be final by now.
    DirectionMatcher(int channel, ChannelComparison& compared, const Comparison& comparison,
                     const ChannelRules& rules, std::vector<Difference>& differences)
        : m_channel(channel), m_compared(compared), m_rules(rules),
          m_tolerance(comparison.settings.toleranceTenthsUs),
          m_referenceOffset(comparison.referenceOffsetTicks),
          m_currentOffset(comparison.currentOffsetTicks), m_differences(differences) {}

    // Expects the marks to be sized to the timelines already, as they are written by index. Call
    // it once per direction: the summary's counts add up over the calls.
    void match(bool rising) {
        // Two parallel lists per side: positions in the timeline, and the times at those
        // positions. matchEdges sees only the times, so its results have to be mapped back through
        // the first list.
        const std::vector<std::size_t> referenceEdges =
            edgesOf(m_compared.referenceTimeline, rising);
        const std::vector<std::size_t> currentEdges = edgesOf(m_compared.currentTimeline, rising);
        const std::vector<std::int64_t> referenceTimes =
            timesOf(m_compared.referenceTimeline, referenceEdges);
        const std::vector<std::int64_t> currentTimes =
            timesOf(m_compared.currentTimeline, currentEdges);

        std::vector<bool> referencePaired(referenceEdges.size(), false);
        std::vector<bool> currentPaired(currentEdges.size(), false);
        // If the rising edges sit at changes 0, 2 and 4, a match naming position 1 means change 2;
        // marks and differences store the 2.
        for (const EdgeMatch& match : matchEdges(referenceTimes, currentTimes)) {
            referencePaired[match.reference] = true;
            currentPaired[match.current] = true;
            pair(rising, referenceEdges[match.reference], currentEdges[match.current]);
        }
        // What no match has named is left over: a reference edge is missing from the current
        // capture, a current edge is extra in it.
        for (std::size_t r = 0; r < referenceEdges.size(); ++r) {
            if (!referencePaired[r]) {
                alone(DifferenceKind::MissingEdge, rising, referenceEdges[r]);
            }
        }
        for (std::size_t c = 0; c < currentEdges.size(); ++c) {
            if (!currentPaired[c]) {
                alone(DifferenceKind::ExtraEdge, rising, currentEdges[c]);
            }
        }
    }

private:
    static std::vector<std::size_t> edgesOf(const LevelTimeline& timeline, bool rising) {
        std::vector<std::size_t> edges;
        // Levels that alternate give each direction about half of the changes, plus one when the
        // count is odd.
        edges.reserve(timeline.changes.size() / 2 + 1);
        for (std::size_t i = 0; i < timeline.changes.size(); ++i) {
            if (timeline.changes[i].high == rising) {
                edges.push_back(i);
            }
        }
        return edges;
    }

    static std::vector<std::int64_t> timesOf(const LevelTimeline& timeline,
                                             const std::vector<std::size_t>& edges) {
        std::vector<std::int64_t> times;
        times.reserve(edges.size());
        for (const std::size_t edge : edges) {
            times.push_back(timeline.changes[edge].ticks);
        }
        return times;
    }

    void pair(bool rising, std::size_t referenceEdge, std::size_t currentEdge) {
        const std::int64_t referenceTicks =
            m_compared.referenceTimeline.changes[referenceEdge].ticks;
        const std::int64_t currentTicks = m_compared.currentTimeline.changes[currentEdge].ticks;
        // Both times are on the aligned axis here, so the offset between the captures is already
        // out of the delta. Positive means that the current edge comes later.
        const std::int64_t delta = currentTicks - referenceTicks;
        const bool differs = beyondTolerance(delta, m_tolerance);
        // Each mark stores the other side's edge index, so the pair can be followed from either
        // timeline. Pairs within tolerance are marked too, with differs false.
        m_compared.referenceMarks[referenceEdge] = {currentEdge, differs};
        m_compared.currentMarks[currentEdge] = {referenceEdge, differs};

        ChannelSummary& summary = m_compared.summary;
        ++summary.compared;
        // Every pair counts, within tolerance or not, and with its sign, so that the mean shows a
        // steady drift and not only the reported moves.
        summary.deltaSumTicks += delta;
        // The earliest of equals, whichever direction is paired first.
        const bool larger = !summary.largestDeltaTicks ||
                            magnitude(delta) > magnitude(*summary.largestDeltaTicks) ||
                            (magnitude(delta) == magnitude(*summary.largestDeltaTicks) &&
                             referenceEdge < *summary.largestAtReferenceEdge);
        if (larger) {
            summary.largestDeltaTicks = delta;
            summary.largestAtReferenceEdge = referenceEdge;
        }
        if (differs) {
            // The two times in the middle have their offsets added back and so are each capture's
            // own; the last value is the aligned time, taken from the reference edge, by which
            // differences are sorted.
            m_differences.push_back({m_channel, DifferenceKind::MovedEdge, rising, referenceEdge,
                                     currentEdge, referenceTicks + m_referenceOffset,
                                     currentTicks + m_currentOffset, delta, referenceTicks});
        }
    }

    void alone(DifferenceKind kind, bool rising, std::size_t edge) {
        // A reference edge from outside the recorded span is counted apart and is no difference.
        // Its mark keeps the default set by compareChannel. Extra edges never take this way, as
        // they were recorded.
        if (kind == DifferenceKind::MissingEdge &&
            m_rules.outside(m_compared.referenceTimeline.changes[edge].ticks)) {
            ++m_compared.summary.outsideSpan;
            return;
        }
        Difference difference = channelDifference(m_channel, kind);
        difference.rising = rising;
        if (kind == DifferenceKind::MissingEdge) {
            // No partner and differs true tells a lone edge from a moved one, which has a partner.
            m_compared.referenceMarks[edge] = {std::nullopt, true};
            difference.referenceEdge = edge;
            difference.alignedTicks = m_compared.referenceTimeline.changes[edge].ticks;
            difference.referenceTicks = *difference.alignedTicks + m_referenceOffset;
        } else {
            m_compared.currentMarks[edge] = {std::nullopt, true};
            difference.currentEdge = edge;
            // There is no reference edge to date an extra one by, so its own aligned time decides
            // its place in the list.
            difference.alignedTicks = m_compared.currentTimeline.changes[edge].ticks;
            difference.currentTicks = *difference.alignedTicks + m_currentOffset;
        }
        m_differences.push_back(difference);
    }

    int m_channel;
    ChannelComparison& m_compared;
    const ChannelRules& m_rules;
    std::int64_t m_tolerance;
    // Needed because the timelines have been shifted by the time the matcher reads them.
    std::int64_t m_referenceOffset; // aligned + offset = the capture's own time
    std::int64_t m_currentOffset;
    std::vector<Difference>& m_differences;
};

// The channel's differences of its options and activity, then of its edges in time order.
void compareChannel(int channel, ChannelComparison& compared, const Comparison& comparison,
                    const ChannelRules& rules, std::vector<Difference>& differences) {
    const ChannelOptions& reference = compared.referenceOptions;
    const ChannelOptions& current = compared.currentOptions;
    // Sized before anything else, since the code below and DirectionMatcher write marks by edge
    // index. The edge counts are filled in here too, so they also hold for channels that return
    // early.
    compared.referenceMarks.assign(compared.referenceTimeline.changes.size(), {});
    compared.currentMarks.assign(compared.currentTimeline.changes.size(), {});
    compared.summary.referenceEdges = compared.referenceTimeline.changes.size();
    compared.summary.currentEdges = compared.currentTimeline.changes.size();
    if (reference.active != current.active) {
        // Nothing to pair with: every edge the one capture has differs.
        for (std::vector<EdgeMark>* marks : {&compared.referenceMarks, &compared.currentMarks}) {
            for (EdgeMark& mark : *marks) {
                // The channel gets a single difference for its activity instead of one per edge;
                // the marks alone show the edges as differing.
                mark.differs = true;
            }
        }
        differences.push_back(
            channelDifference(channel, reference.active ? DifferenceKind::ActiveInReferenceOnly
                                                        : DifferenceKind::ActiveInCurrentOnly));
        return;
    }
    // Inactive on both sides: there is nothing to compare and no difference.
    if (!reference.active) {
        return;
    }
    if (rules.optionsCompared &&
        (reference.rising != current.rising || reference.falling != current.falling)) {
        differences.push_back(channelDifference(channel, DifferenceKind::EdgeModeDiffers));
    }
    if (rules.optionsCompared && reference.inverted != current.inverted) {
        differences.push_back(channelDifference(channel, DifferenceKind::InversionDiffers));
    }
    // Only what is added from here on may be sorted. Entries before it belong to earlier channels
    // or are option differences without an aligned time, which the comparison function would
    // dereference.
    const std::size_t firstEdgeDifference = differences.size();
    DirectionMatcher matcher(channel, compared, comparison, rules, differences);
    // Rising goes first, and the sort is stable, so at equal times rising differences stay ahead
    // of falling ones.
    matcher.match(true);
    matcher.match(false);
    // Each direction's pairs, then its lone edges, were added: put them all in time order.
    std::stable_sort(
        differences.begin() + static_cast<std::ptrdiff_t>(firstEdgeDifference), differences.end(),
        [](const Difference& a, const Difference& b) { return *a.alignedTicks < *b.alignedTicks; });
}

// Each capture's offset under the comparison's alignment, and whether it had the edge the
// alignment asks for.
void alignOffsets(const CaptureTimelines& referenceTimelines,
                  const CaptureTimelines& currentTimelines, Comparison& comparison) {
    const ComparisonSettings& settings = comparison.settings;
    const std::optional<std::int64_t> referenceZero =
        alignmentTime(referenceTimelines, settings.alignment);
    const std::optional<std::int64_t> currentZero =
        alignmentTime(currentTimelines, settings.alignment);
    // Taken before the fallback to 0 below, which would otherwise look the same as an edge found
    // at time 0.
    comparison.referenceAligned = referenceZero.has_value();
    comparison.currentAligned = currentZero.has_value();
    comparison.referenceOffsetTicks = referenceZero.value_or(0);
    comparison.currentOffsetTicks = currentZero.value_or(0);
    if (settings.alignment.mode == AlignmentMode::Offset) {
        // The reference keeps offset 0, so the given value is the whole distance between the two:
        // with 30, a current edge at 130 lines up with a reference edge at 100.
        comparison.currentOffsetTicks = settings.alignment.offsetTicks;
    } else if (settings.alignment.mode == AlignmentMode::Best) {
        // Captures with no channel in common to line up by keep their first edges' alignment.
        const std::optional<std::int64_t> best = bestOffset(referenceTimelines, currentTimelines);
        const Alignment first{AlignmentMode::FirstEdge};
        const std::optional<std::int64_t> referenceFirst = alignmentTime(referenceTimelines, first);
        const std::optional<std::int64_t> currentFirst = alignmentTime(currentTimelines, first);
        // As with a given offset, only the current capture moves and the reference keeps its own
        // times.
        if (best) {
            comparison.currentOffsetTicks = *best;
        } else if (referenceFirst && currentFirst) {
            // With first edges at 100 and 130 the offset is 30, which puts both at 100. Unlike the
            // FirstEdge mode, which moves both to 0, this leaves the reference axis as it is.
            comparison.currentOffsetTicks = *currentFirst - *referenceFirst;
        } else {
            // At least one capture has no edge at all. The flags set above for Best were true
            // regardless, so they are corrected here to name the side without edges.
            comparison.referenceAligned = referenceFirst.has_value();
            comparison.currentAligned = currentFirst.has_value();
        }
    }
}

} // namespace

bool beyondTolerance(std::int64_t deltaTicks, std::int64_t toleranceTenthsUs) {
    // A tick is two tenths of a microsecond, so doubling the ticks compares in tenths without
    // division. A delta equal to the tolerance passes: for 10 tenths, 5 ticks are within and 6 are
    // beyond.
    return magnitude(deltaTicks) * 2 > toleranceTenthsUs;
}

std::optional<std::int64_t> Difference::ticks() const {
    // A moved edge has both times and gives the reference's; an extra edge gives the current one.
    // Differences of a whole channel give none. The time is the capture's own, not the aligned
    // one.
    return referenceTicks ? referenceTicks : currentTicks;
}

std::optional<std::int64_t> ChannelSummary::meanDeltaTenthsUs() const {
    if (compared == 0) {
        return std::nullopt;
    }
    // Two tenths per tick; rounded to the nearest by adding half the divisor to the magnitude.
    const auto count = static_cast<std::int64_t>(compared);
    const std::int64_t tenths = deltaSumTicks * 2;
    // A sum of -7 ticks over 4 pairs is -14 tenths: (14 + 2) / 4 = 4, so the mean is -4. Working
    // on the magnitude rounds halves away from zero for both signs; here the exact mean is -3.5.
    const std::int64_t rounded = (magnitude(tenths) + count / 2) / count;
    return tenths < 0 ? -rounded : rounded;
}

CaptureSide captureSide(const capture::Channels& channels) {
    CaptureSide side;
    side.timelines = timelines(channels);
    for (std::size_t c = 0; c < channels.size(); ++c) {
        side.options[c] = optionsOf(channels[c]);
        // A table whose rows are all in use may have cut the recording short. compareSides uses
        // this to end the span at that channel's last edge.
        side.tableFull[c] =
            std::all_of(channels[c].edges.begin(), channels[c].edges.end(),
                        [](const capture::EdgePair& row) { return capture::rowPresent(row); });
    }
    return side;
}

// Builds a side from levels that come without a probe's channel options; a channel without a value
// is inactive.
CaptureSide levelsSide(const ChannelLevels& levels) {
    CaptureSide side;
    side.levelsOnly = true;
    for (std::size_t c = 0; c < levels.size(); ++c) {
        const bool active = levels[c].has_value();
        // Both directions count as recorded; trigger and inversion are filled with false.
        // compareSides leaves the option checks out for such a side, so of these only active can
        // lead to a difference.
        side.options[c] = {active, active, active, false, false};
        if (active) {
            side.timelines[c] = *levels[c];
        }
    }
    return side;
}

Comparison compareCaptures(const capture::Channels& reference, const capture::Channels& current,
                           const ComparisonSettings& settings) {
    return compareSides(captureSide(reference), captureSide(current), settings);
}

Comparison compareSides(const CaptureSide& reference, const CaptureSide& current,
                        const ComparisonSettings& settings) {
    Comparison comparison;
    comparison.settings = settings;
    // Copies, because they are shifted below and then moved into the result, while the caller's
    // sides stay unchanged.
    CaptureTimelines referenceTimelines = reference.timelines;
    CaptureTimelines currentTimelines = current.timelines;
    // Must come before the shifts, as it works on the captures' own times and sets the offsets
    // that the shifts use.
    alignOffsets(referenceTimelines, currentTimelines, comparison);
    shift(referenceTimelines, comparison.referenceOffsetTicks);
    shift(currentTimelines, comparison.currentOffsetTicks);

    // The probe recorded from its first edge (its trigger) on: a levels-only reference's edges
    // before it, and past a full table's last edge, were never there to be recorded.
    const bool spans = reference.levelsOnly && !current.levelsOnly;
    // Read after the shift, so that it is on the aligned axis like the edges it is tested against,
    // and before the loop below moves the timelines away. Without current edges it is empty and
    // sets no start.
    const std::optional<std::int64_t> currentStart =
        alignmentTime(currentTimelines, Alignment{AlignmentMode::FirstEdge});
    for (std::size_t c = 0; c < comparison.channels.size(); ++c) {
        ChannelComparison& channel = comparison.channels[c];
        channel.referenceOptions = reference.options[c];
        channel.currentOptions = current.options[c];
        channel.referenceTimeline = std::move(referenceTimelines[c]);
        channel.currentTimeline = std::move(currentTimelines[c]);
        ChannelRules rules;
        rules.optionsCompared = !reference.levelsOnly && !current.levelsOnly;
        if (spans) {
            rules.spanStart = currentStart;
            // The end is set per channel, since each has its own table, while the start is common
            // to all channels.
            if (current.tableFull[c] && !channel.currentTimeline.changes.empty()) {
                rules.spanEnd = channel.currentTimeline.changes.back().ticks;
            }
        }
        const std::size_t first = comparison.differences.size();
        // Appends to the shared list, so the channel's differences are one run that starts at
        // first. The summary keeps that start and the length, and the start only when the run is
        // not empty.
        compareChannel(static_cast<int>(c), channel, comparison, rules, comparison.differences);
        channel.summary.differences = comparison.differences.size() - first;
        if (channel.summary.differences > 0) {
            channel.summary.firstDifference = first;
        }
    }

    // The earliest edge difference; channels are in order, so the first of equal times is the
    // lower channel's.
    std::optional<std::int64_t> earliest;
    // Searches the whole list, since it is sorted by channel first: channel 0 may differ only at
    // 900 and channel 1 already at 200. Differences without a time are passed over.
    for (std::size_t i = 0; i < comparison.differences.size(); ++i) {
        const std::optional<std::int64_t> at = comparison.differences[i].alignedTicks;
        if (at && (!earliest || *at < *earliest)) {
            earliest = at;
            comparison.firstDifference = i;
        }
    }
    // Only differences of whole channels were found, so the first in the list stands in.
    if (!comparison.firstDifference && !comparison.differences.empty()) {
        comparison.firstDifference = 0;
    }
    return comparison;
}

std::optional<EdgeNear> currentEdgeNear(const Comparison& comparison, int channel,
                                        std::int64_t currentTicks) {
    // at() throws for a channel number out of range. An inactive channel gets as far as the empty
    // check below and yields nothing.
    const ChannelComparison& compared = comparison.channels.at(static_cast<std::size_t>(channel));
    const std::vector<capture::LevelChange>& changes = compared.currentTimeline.changes;
    if (changes.empty()) {
        return std::nullopt;
    }
    // The caller gives the capture's own time, while the stored timeline has been shifted.
    const std::int64_t aligned = currentTicks - comparison.currentOffsetTicks;
    const auto after = std::lower_bound(
        changes.begin(), changes.end(), aligned,
        [](const capture::LevelChange& change, std::int64_t t) { return change.ticks < t; });
    // Past the last edge there is only the last to take; the check for an empty list above makes
    // the step back valid.
    auto nearest = after == changes.end() ? after - 1 : after;
    // With edges on both sides the closer wins, and a tie goes to the earlier: 15 between 10 and
    // 20 gives 10.
    if (after != changes.begin() && after != changes.end() &&
        aligned - (after - 1)->ticks <= after->ticks - aligned) {
        nearest = after - 1;
    }
    const auto edge = static_cast<std::size_t>(nearest - changes.begin());
    // Marks and changes have the same length and order, so one index serves both.
    const EdgeMark& mark = compared.currentMarks[edge];
    EdgeNear near{edge, std::nullopt, mark.differs};
    if (mark.partner) {
        // Both times are aligned, so this is the same delta that pair computed. A lone edge has no
        // partner and leaves it unset.
        near.deltaTicks = nearest->ticks - compared.referenceTimeline.changes[*mark.partner].ticks;
    }
    return near;
}

} // namespace compare
