// Lining two captures up before their edges are compared: the best alignment against jitter,
// moved, missing and extra edges, and an offset given by hand.
#include "compare/best_offset.h"
#include "compare/comparison.h"
#include "compare/difference_text.h"

#include "tests/capture/capture_builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using capture::Channels;
using capture_test::demoLike;
using compare::Alignment;
using compare::AlignmentMode;
using compare::Comparison;

// Moves one edge of a row by ticks, keeping the stamp's split.
void moveStamp(std::int32_t& overflows, std::int32_t& ticks, std::int64_t by) {
    const capture::TimerStamp moved =
        capture::splitTicks(capture::totalTicks(overflows, ticks) + by);
    overflows = moved.overflows;
    ticks = moved.ticks;
}

// The virtual probe's faults on a capture: every edge moved by a repeatable amount within
// +-jitterTicks, the first rise of channel 1 (the trigger) late by firstLateTicks, the whole
// run later by shiftTicks.
Channels jittered(Channels channels, std::int64_t jitterTicks, std::int64_t firstLateTicks = 0,
                  std::int64_t shiftTicks = 0) {
    std::uint32_t state = 5;
    const auto wander = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<std::int64_t>((state >> 8) %
                                         static_cast<std::uint32_t>(2 * jitterTicks + 1)) -
               jitterTicks;
    };
    for (capture::ChannelRecord& channel : channels) {
        for (capture::EdgePair& row : channel.edges) {
            if (capture::rowPresent(row)) {
                moveStamp(row.risingOverflows, row.risingTicks, wander() + shiftTicks);
                moveStamp(row.fallingOverflows, row.fallingTicks, wander() + shiftTicks);
            }
        }
    }
    capture::EdgePair& trigger = channels[0].edges[0];
    moveStamp(trigger.risingOverflows, trigger.risingTicks, firstLateTicks);
    return channels;
}

// The edges moved by hand: channel 2's fourth edge 40 us (200 ticks) late (its second fall),
// channel 1's tenth 25 us (125 ticks) early (its fifth fall).
Channels withTwoMovedEdges(Channels channels) {
    moveStamp(channels[1].edges[1].fallingOverflows, channels[1].edges[1].fallingTicks, 200);
    moveStamp(channels[0].edges[4].fallingOverflows, channels[0].edges[4].fallingTicks, -125);
    return channels;
}

// Channel 1 without its first pulse, the rows after it moving up.
Channels withoutFirstPulse(Channels channels) {
    capture::EdgeTable& edges = channels[0].edges;
    for (std::size_t r = 0; r + 1 < edges.size(); ++r) {
        edges[r] = edges[r + 1];
    }
    edges.back() = capture::EdgePair{};
    return channels;
}

std::vector<std::string> described(const Comparison& comparison) {
    std::vector<std::string> lines;
    for (const compare::Difference& d : comparison.differences) {
        lines.push_back(compare::channelName(d.channel) + " " +
                        compare::differenceText(comparison, d));
    }
    return lines;
}

constexpr std::int64_t kFiveUs = 50; // the tolerance, in tenths
const Alignment kBest{AlignmentMode::Best};
const Alignment kFirst{AlignmentMode::FirstEdge};

// Within a tolerance of 5 us, a run whose trigger fired 3 us late and whose every edge wanders
// by up to 3 us is the golden run but for the edges moved on purpose; taking the first edge as
// time 0 hands its lateness to every other edge.
TEST(BestAlignment, JitterCannotFoolIt) {
    const Channels golden = demoLike();
    const struct {
        const char* name;
        Channels current;
        Alignment alignment;
        std::vector<std::string> expected;
        std::int64_t offsetTicks;
    } cases[] = {
        {"two moved edges in a jittered run, late trigger",
         withTwoMovedEdges(jittered(golden, 15, 15)),
         kBest,
         {"Canal1 flanco de bajada desplazado", "Canal2 flanco de bajada desplazado"},
         0},
        {"the whole run later, with jitter", jittered(golden, 15, 15, 123457), kBest, {}, 123457},
        {"the first pulse missing is two missing edges, nothing else",
         withoutFirstPulse(golden),
         kBest,
         {"Canal1 flanco de subida de menos", "Canal1 flanco de bajada de menos"},
         0},
        {"an offset given by hand",
         jittered(golden, 0, 0, 1501),
         Alignment{AlignmentMode::Offset, 0, 1501},
         {},
         1501},
    };
    for (const auto& c : cases) {
        const Comparison comparison =
            compare::compareCaptures(golden, c.current, {c.alignment, kFiveUs});
        EXPECT_EQ(described(comparison), c.expected) << c.name;
        // The median of jittered edges lands within a jitter of the true offset.
        EXPECT_LE(std::abs(comparison.offsetTicks() - c.offsetTicks), 15) << c.name;
    }
    // What the old default made of the same runs.
    EXPECT_GT(compare::compareCaptures(golden, withTwoMovedEdges(jittered(golden, 15, 15)),
                                       {kFirst, kFiveUs})
                  .differences.size(),
              10u);
    // Channel 2's first edge becomes time 0 in the current capture: nearly every edge differs.
    EXPECT_GT(compare::compareCaptures(golden, withoutFirstPulse(golden), {kFirst, kFiveUs})
                  .differences.size(),
              300u);
}

// A difference's times are each capture's own, Δ after the alignment beside them.
TEST(BestAlignment, DifferencesKeepEachCapturesOwnTimes) {
    const Channels golden = demoLike();
    const Channels current = withTwoMovedEdges(jittered(golden, 0, 0, 1501));
    const Comparison comparison = compare::compareCaptures(golden, current, {kBest, kFiveUs});
    EXPECT_EQ(comparison.offsetTicks(), 1501);
    ASSERT_EQ(comparison.differences.size(), 2u);
    const compare::Difference& moved = comparison.differences[1]; // channel 2's fall at 24600 us
    EXPECT_EQ(moved.referenceTicks, 24600 * 5);
    EXPECT_EQ(moved.currentTicks, 24600 * 5 + 1501 + 200);
    EXPECT_EQ(moved.deltaTicks(), 200);
    EXPECT_EQ(compare::offsetText(comparison), "Desplazamiento: actual = referencia + 300.2 µs");
    EXPECT_EQ(compare::offsetText(compare::compareCaptures(current, golden, {kBest, kFiveUs})),
              "Desplazamiento: actual = referencia - 300.2 µs");
}

// Captures with no channel to line up by: none at all, or edges in one capture only.
TEST(BestOffset, NoneWithoutEdgesInBoth) {
    compare::CaptureTimelines some;
    some[1].changes = {{100, true}, {200, false}};
    const compare::CaptureTimelines none;
    EXPECT_EQ(compare::bestOffset(none, none), std::nullopt);
    EXPECT_EQ(compare::bestOffset(some, none), std::nullopt);
    compare::CaptureTimelines other;
    other[2].changes = {{100, true}};
    EXPECT_EQ(compare::bestOffset(some, other), std::nullopt);
    compare::CaptureTimelines later = some;
    for (capture::LevelChange& change : later[1].changes) {
        change.ticks += 7;
    }
    EXPECT_EQ(compare::bestOffset(some, later), 7);
}

// A simulation runs before the probe's trigger and past the end of its table: those edges
// are outside what the probe recorded; every other missing edge is still a difference.
TEST(LevelsOnlyReference, EdgesOutsideTheRecordedSpanAreNoDifferences) {
    const Channels probe = demoLike();
    compare::CaptureSide simulation = compare::captureSide(probe);
    simulation.levelsOnly = true;
    // A reset phase: two pulses of channel 2 before the probe's first edge at 1 ms.
    auto& channel2 = simulation.timelines[1].changes;
    channel2.insert(channel2.begin(), {{100, true}, {500, false}, {1000, true}, {2000, false}});
    // Inverted and recorded from both edges in the simulation: a dump has levels only.
    simulation.options[0].inverted = true;
    simulation.options[0].falling = true;
    compare::CaptureSide full = compare::captureSide(probe);
    full.tableFull[0] = true;
    // Past the last edge of channel 1 (at 996 ms): its table filled up there.
    simulation.timelines[0].changes.push_back({std::int64_t{996000} * 5 + 5000, true});
    // Past channel 3's last edge, whose table did not fill: a difference.
    simulation.timelines[2].changes.push_back({std::int64_t{900000} * 5, false});
    const Comparison comparison =
        compare::compareSides(simulation, full, {Alignment{AlignmentMode::None}, 0});
    EXPECT_EQ(described(comparison),
              (std::vector<std::string>{"Canal3 flanco de bajada de menos"}));
    EXPECT_EQ(comparison.channels[0].summary.outsideSpan, 1u);
    EXPECT_EQ(comparison.channels[1].summary.outsideSpan, 4u);
    EXPECT_EQ(comparison.channels[2].summary.outsideSpan, 0u);
    // Between two probe captures every missing edge counts, wherever it is.
    compare::CaptureSide earlier = compare::captureSide(probe);
    earlier.timelines[1].changes = simulation.timelines[1].changes;
    EXPECT_EQ(compare::compareSides(earlier, full, {Alignment{AlignmentMode::None}, 0})
                  .differences.size(),
              4u);
}

} // namespace
