#pragma once

#include "capture/channel_data.h"
#include "capture/level_timeline.h"
#include "compare/best_offset.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Two captures compared channel by channel as the signals they recorded: each channel's level
// changes (capture::channelTimeline), not its rows, so captures of different edge modes or
// trims compare by what the signal did. Times are exact tick counts (0.2 us each) in 64 bits.
namespace compare {

// How the two captures' times are lined up before their edges are compared.
enum class AlignmentMode {
    None,        // the times as recorded
    FirstEdge,   // each capture's first edge of any of its active channels
    ChannelEdge, // each capture's first edge of one channel
    Best,        // the offset that lines the captures up as a whole (bestOffset)
    Offset,      // an offset given by hand: current time = reference time + offsetTicks
};

struct Alignment {
    AlignmentMode mode = AlignmentMode::Best;
    int channel = 0;              // 0..2, for ChannelEdge
    std::int64_t offsetTicks = 0; // for Offset

    bool operator==(const Alignment&) const = default;
};

struct ComparisonSettings {
    Alignment alignment;
    // A pair of edges further apart than this differs; tenths of a microsecond, 0 or more.
    std::int64_t toleranceTenthsUs = 0;

    bool operator==(const ComparisonSettings&) const = default;
};

// Whether a pair of edges delta ticks apart (current - reference) differs under a tolerance:
// |delta| above it, exactly (a tick is two tenths of a microsecond).
bool beyondTolerance(std::int64_t deltaTicks, std::int64_t toleranceTenthsUs);

enum class DifferenceKind {
    MovedEdge,             // a pair of edges further apart than the tolerance
    MissingEdge,           // a reference edge the current capture has not got
    ExtraEdge,             // a current edge the reference has not got
    ActiveInReferenceOnly, // the channel is active in the reference only
    ActiveInCurrentOnly,   // the channel is active in the current capture only
    EdgeModeDiffers,       // rising and falling edge modes set differently
    InversionDiffers,      // inverted in one capture only
};

// One difference. The edges are indexes into the channel's timelines in ChannelComparison,
// the times each capture's own ticks, as it recorded them (where its diagram and its values
// show the edge); each is set where the kind has it (both for a moved edge, the reference's
// for a missing one, the current's for an extra one, none for the other kinds).
struct Difference {
    int channel = 0; // 0..2
    DifferenceKind kind = DifferenceKind::MovedEdge;
    bool rising = false; // the edge's direction, for the three edge kinds
    std::optional<std::size_t> referenceEdge;
    std::optional<std::size_t> currentEdge;
    std::optional<std::int64_t> referenceTicks;
    std::optional<std::int64_t> currentTicks;
    // current - reference after the alignment, for a moved edge.
    std::optional<std::int64_t> alignedDeltaTicks;
    // When it happened on the aligned axis, which orders the differences; none for a channel's
    // options.
    std::optional<std::int64_t> alignedTicks;

    std::optional<std::int64_t> deltaTicks() const { return alignedDeltaTicks; }
    // When it happened: the reference's own time, else the current's; none for a channel's
    // options.
    std::optional<std::int64_t> ticks() const;

    bool operator==(const Difference&) const = default;
};

// What is known of one edge of one capture, for drawing it over the other.
struct EdgeMark {
    std::optional<std::size_t> partner; // the other capture's edge paired with it
    // Paired beyond the tolerance, unpaired, or on a channel active in one capture only.
    bool differs = false;

    bool operator==(const EdgeMark&) const = default;
};

// The options a capture recorded a channel with.
struct ChannelOptions {
    bool active = false;
    bool rising = false;
    bool falling = false;
    bool trigger = false;
    bool inverted = false;

    bool operator==(const ChannelOptions&) const = default;
};

struct ChannelSummary {
    std::size_t referenceEdges = 0;
    std::size_t currentEdges = 0;
    std::size_t compared = 0;    // pairs of edges
    std::size_t differences = 0; // of every kind
    // The pair with the largest |current - reference| (the earliest of equals): its reference
    // edge and its signed difference. None without pairs.
    std::optional<std::size_t> largestAtReferenceEdge;
    std::optional<std::int64_t> largestDeltaTicks;
    // The sum of every pair's current - reference: the mean is this over compared.
    std::int64_t deltaSumTicks = 0;
    // Index into Comparison::differences of the channel's first difference in time (its options
    // and activity before any edge).
    std::optional<std::size_t> firstDifference;
    // Reference edges the current capture could not have recorded, so no difference: before
    // its first edge or past the end of a table that filled up (a levels-only reference).
    std::size_t outsideSpan = 0;

    // The mean difference in tenths of a microsecond, to the nearest (halves away from 0).
    std::optional<std::int64_t> meanDeltaTenthsUs() const;

    bool operator==(const ChannelSummary&) const = default;
};

struct ChannelComparison {
    ChannelOptions referenceOptions;
    ChannelOptions currentOptions;
    // The channel's level changes in each capture, aligned (raw ticks minus the capture's
    // offset); empty where the channel is not active.
    capture::LevelTimeline referenceTimeline;
    capture::LevelTimeline currentTimeline;
    // One mark per change of each timeline.
    std::vector<EdgeMark> referenceMarks;
    std::vector<EdgeMark> currentMarks;
    ChannelSummary summary;

    // Edges are paired only on a channel active in both captures.
    bool edgesCompared() const { return referenceOptions.active && currentOptions.active; }

    bool operator==(const ChannelComparison&) const = default;
};

struct Comparison {
    ComparisonSettings settings;
    // A capture's raw time is its aligned time plus its offset.
    std::int64_t referenceOffsetTicks = 0;
    std::int64_t currentOffsetTicks = 0;
    // The offset the alignment used: a current time = the reference's time + this.
    std::int64_t offsetTicks() const { return currentOffsetTicks - referenceOffsetTicks; }
    // Whether each capture had the edge its alignment asks for; one that had none keeps its
    // times as recorded (offset 0).
    bool referenceAligned = true;
    bool currentAligned = true;
    std::array<ChannelComparison, capture::kChannelCount> channels;
    // Channel by channel; in a channel, its activity and options first, then its edges in time
    // order.
    std::vector<Difference> differences;
    // The earliest edge difference in time (the lower channel on a tie), else the first one.
    std::optional<std::size_t> firstDifference;

    bool same() const { return differences.empty(); }
    // Where a time of the reference (raw ticks) falls on the current capture's time axis, the
    // one its diagram is drawn on.
    std::int64_t onCurrentAxis(std::int64_t referenceTicks) const {
        return referenceTicks - referenceOffsetTicks + currentOffsetTicks;
    }

    bool operator==(const Comparison&) const = default;
};

// What a comparison reads of one capture: each channel's options and its level changes, as
// recorded.
struct CaptureSide {
    std::array<ChannelOptions, capture::kChannelCount> options{};
    CaptureTimelines timelines;
    // A timeline of levels only (a Value Change Dump): it has no edge mode or inversion to
    // differ, and it may run before and past what the probe could record.
    bool levelsOnly = false;
    // The probe's table of the channel filled up: it recorded nothing after its last edge.
    std::array<bool, capture::kChannelCount> tableFull{};
};

// A probe's capture as a comparison reads it.
CaptureSide captureSide(const capture::Channels& channels);
// A dump's levels as a comparison reads them: a channel with a timeline is active, recorded
// from both edges; one without is inactive.
using ChannelLevels = std::array<std::optional<capture::LevelTimeline>, capture::kChannelCount>;
CaptureSide levelsSide(const ChannelLevels& levels);

// Compares current with reference as compareCaptures does. Against a levels-only reference, a
// probe's capture that started later or whose table filled up is not short of the edges it
// could not have recorded: a reference edge missing before the current capture's first edge,
// or after the last edge of a channel whose table is full, is counted as outside the span
// (ChannelSummary::outsideSpan), not as a difference; every other missing edge still is.
Comparison compareSides(const CaptureSide& reference, const CaptureSide& current,
                        const ComparisonSettings& settings = {});

// Compares current with reference, channel by channel: for a channel active in both, its
// edge mode and inversion, then its edges of each direction paired by matchEdges after the
// alignment; a channel active in one only is one difference, its edges not compared. A
// channel active in neither is left out.
Comparison compareCaptures(const capture::Channels& reference, const capture::Channels& current,
                           const ComparisonSettings& settings = {});

// The current capture's edge of a channel nearest to a time (raw ticks of the current capture,
// the earlier of two at the same distance), with its difference from its partner when it has
// one: what a pointer over the diagram asks for. None when the channel has no current edge.
struct EdgeNear {
    std::size_t currentEdge = 0;
    std::optional<std::int64_t> deltaTicks;
    bool differs = false;

    bool operator==(const EdgeNear&) const = default;
};
std::optional<EdgeNear> currentEdgeNear(const Comparison& comparison, int channel,
                                        std::int64_t currentTicks);

} // namespace compare
