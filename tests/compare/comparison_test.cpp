#include "compare/comparison.h"
#include "compare/difference_text.h"

#include "tests/capture/capture_builder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using capture::Channels;
using capture_test::channel;
using capture_test::demoLike;
using capture_test::row;
using capture_test::Rows;
using compare::AlignmentMode;
using compare::Comparison;
using compare::ComparisonSettings;

// The ends of the range of a row's overflow count. At 65536 ticks per overflow they give times of
// about 2^47 ticks either way, which must still compare exactly.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The channel is an index, so 2 stands for Canal3; the cases set it only with ChannelEdge. A
// tolerance of 200 is 20 us.
ComparisonSettings settings(AlignmentMode mode, std::int64_t toleranceTenthsUs = 0,
                            int channel = 0) {
    return {{mode, channel}, toleranceTenthsUs};
}

// Each difference as a line: channel, what it is, the edges (1-based) and Δ.
std::vector<std::string> described(const Comparison& comparison) {
    // The lines keep the order of comparison.differences, so a test that compares them also fixes
    // the order of reporting.
    std::vector<std::string> lines;
    for (const compare::Difference& d : comparison.differences) {
        std::string line =
            compare::channelName(d.channel) + " " + compare::differenceText(comparison, d);
        // Edges and Δ are optional: a missing edge has just a reference side, an extra one just a
        // current side, and an option such as inversion has neither, so its line ends after the
        // text.
        if (d.referenceEdge) {
            line += " ref " + std::to_string(*d.referenceEdge + 1);
        }
        if (d.currentEdge) {
            line += " act " + std::to_string(*d.currentEdge + 1);
        }
        if (d.deltaTicks()) {
            line += " Δ " + compare::ticksUsText(*d.deltaTicks());
        }
        lines.push_back(line);
    }
    return lines;
}

// The demo-like capture with every edge of every channel moved by ticks.
Channels shifted(Channels channels, std::int64_t ticks) {
    for (capture::ChannelRecord& data : channels) {
        for (capture::EdgePair& pair : data.edges) {
            // An empty row must stay empty: once moved it would hold times other than zero and
            // could pass for a pulse.
            if (!capture::rowPresent(pair)) {
                continue;
            }
            // Overflows and ticks are joined into one count before adding, so the carry comes out
            // right: 65000 ticks plus 1501 become overflow 1 and tick 965.
            const capture::TimerStamp rising = capture::splitTicks(
                capture::totalTicks(pair.risingOverflows, pair.risingTicks) + ticks);
            const capture::TimerStamp falling = capture::splitTicks(
                capture::totalTicks(pair.fallingOverflows, pair.fallingTicks) + ticks);
            pair = {rising.overflows, rising.ticks, falling.overflows, falling.ticks};
        }
    }
    return channels;
}

// Channel 1's row `row` with its rising edge moved by us.
Channels risingMoved(std::size_t rowIndex, std::int64_t us) {
    Channels channels = demoLike();
    capture::EdgePair& pair = channels[0].edges[rowIndex];
    // Only the rise moves; the fall stays, so a single edge differs. Row 10 holds edges 20 and 21
    // counted from 0, hence "ref 21" in the expected lines.
    const capture::TimerStamp moved =
        capture::splitTicks(capture::totalTicks(pair.risingOverflows, pair.risingTicks) + us * 5);
    pair.risingOverflows = moved.overflows;
    pair.risingTicks = moved.ticks;
    return channels;
}

// Channel 1 without its row `rowIndex` (a pulse the probe did not see), the rows after it
// moving up one.
Channels withoutPulse(std::size_t rowIndex) {
    Channels channels = demoLike();
    capture::EdgeTable& edges = channels[0].edges;
    // The ranges overlap, which std::copy allows here because the destination starts before the
    // source.
    std::copy(edges.begin() + static_cast<std::ptrdiff_t>(rowIndex) + 1, edges.end(),
              edges.begin() + static_cast<std::ptrdiff_t>(rowIndex));
    // The copy leaves the old last row in place. It is emptied so that a pulse held there can't
    // appear twice.
    edges.back() = {};
    return channels;
}

// Channel 2 with a glitch: a 50 us pulse in a low stretch, as the table's last row.
Channels withGlitch() {
    Channels channels = demoLike();
    // The channel's 100 edges fill rows 0 to 49, so this is the first free row. In time the pulse
    // falls between the second and third edges, so its edges must come out as 3 and 4, whatever
    // the row order.
    channels[1].edges[50] = row(15000, 15050);
    return channels;
}

// Channel 1 of the demo recorded from the falling edge, its rows paired the other way round:
// the same rising and falling times, so the same signal.
Channels fallingModeSameSignal() {
    Channels channels = demoLike();
    // The rows are read from a copy because the first pass overwrites row 0's rise, which the last
    // pass still needs.
    const capture::EdgeTable rising = channels[0].edges;
    // Row k keeps its fall and takes the rise of row k + 1. Row 99 wraps round to row 0's rise;
    // without that the first rise would be lost and reported as missing.
    for (std::size_t k = 0; k < 100; ++k) {
        const std::size_t next = (k + 1) % 100;
        channels[0].edges[k] = {rising[next].risingOverflows, rising[next].risingTicks,
                                rising[k].fallingOverflows, rising[k].fallingTicks};
    }
    channels[0].rising = false;
    channels[0].falling = true;
    return channels;
}

// Only the flag is cleared and the rows stay in the table, so the tests also show that an inactive
// channel's recorded edges are ignored.
Channels inactive(Channels channels, std::size_t c) {
    channels[c].active = false;
    return channels;
}

Channels inverted(Channels channels, std::size_t c) {
    channels[c].inverted = true;
    return channels;
}

// Channel 1 with one pulse at an end of the 32-bit overflow count.
// A pulse rising at the given counts and falling at the highest count the format allows: a row
// whose counts sum above 0, as a present row's do, even from the lowest overflow count.
Channels extremes(std::int32_t overflows, std::int32_t riseTicks) {
    Channels channels{};
    channels[0] = channel(true, false, {});
    channels[0].edges[0] = {overflows, riseTicks, std::numeric_limits<std::int32_t>::max(), 65535};
    return channels;
}

// 200 differences: every edge of channel 1, 100 of channel 2, 64 of channel 3.
std::vector<std::string> everyEdgeMoved(const char* delta) {
    std::vector<std::string> lines;
    // The demo is compared with itself just to obtain its timelines, which tell how many edges
    // each channel has and which way each one goes.
    const Comparison reference = compare::compareCaptures(demoLike(), demoLike());
    for (int c = 0; c < 3; ++c) {
        const std::size_t edges = reference.channels[c].summary.referenceEdges;
        for (std::size_t e = 0; e < edges; ++e) {
            // high is the level after the change, so true means a rise.
            const bool rising = reference.channels[c].referenceTimeline.changes[e].high;
            lines.push_back(compare::channelName(c) + " flanco de " +
                            (rising ? "subida" : "bajada") + " desplazado ref " +
                            std::to_string(e + 1) + " act " + std::to_string(e + 1) + " Δ " +
                            delta);
        }
    }
    return lines;
}

TEST(CompareCaptures, NamesEachDifferenceForWhatItIs) {
    const Channels demo = demoLike();
    const struct {
        const char* name;
        Channels reference;
        Channels current;
        ComparisonSettings settings;
        std::vector<std::string> expected;
    } cases[] = {
        {"identical captures", demo, demo, {}, {}},
        {"the same signal 300.2 us later is the same under first",
         demo,
         shifted(demo, 1501),
         settings(AlignmentMode::FirstEdge),
         {}},
        {"... and under channel 3's first edge",
         demo,
         shifted(demo, 1501),
         settings(AlignmentMode::ChannelEdge, 0, 2),
         {}},
        {"... and different under none, each edge once, by exactly 300.2 us", demo,
         shifted(demo, 1501), settings(AlignmentMode::None), everyEdgeMoved("300.2")},
        {"... within a tolerance of 300.2 us",
         demo,
         shifted(demo, 1501),
         settings(AlignmentMode::None, 3002),
         {}},
        {"... and not within 300.1 us", demo, shifted(demo, 1501),
         settings(AlignmentMode::None, 3001), everyEdgeMoved("300.2")},
        {"one edge moved beyond the tolerance",
         demo,
         risingMoved(10, 50),
         settings(AlignmentMode::FirstEdge, 200),
         {"Canal1 flanco de subida desplazado ref 21 act 21 Δ 50"}},
        {"one edge moved earlier beyond the tolerance",
         demo,
         risingMoved(10, -21),
         settings(AlignmentMode::FirstEdge, 200),
         {"Canal1 flanco de subida desplazado ref 21 act 21 Δ -21"}},
        {"one edge moved within the tolerance",
         demo,
         risingMoved(10, 20),
         settings(AlignmentMode::FirstEdge, 200),
         {}},
        {"a missing pulse is two missing edges, and nothing after it moves",
         demo,
         withoutPulse(40),
         {},
         {"Canal1 flanco de subida de menos ref 81", "Canal1 flanco de bajada de menos ref 82"}},
        {"a glitch is two extra edges",
         demo,
         withGlitch(),
         {},
         {"Canal2 flanco de subida de más act 3", "Canal2 flanco de bajada de más act 4"}},
        {"different edge modes recording the same signal differ only by the mode",
         demo,
         fallingModeSameSignal(),
         {},
         {"Canal1 modo de flanco distinto: Subida en la referencia y Bajada en la actual"}},
        {"a channel active in the reference only",
         demo,
         inactive(demo, 2),
         {},
         {"Canal3 canal activo solo en la referencia"}},
        {"a channel active in the current capture only",
         inactive(demo, 1),
         demo,
         {},
         {"Canal2 canal activo solo en la actual"}},
        {"a channel active in neither is left out", inactive(demo, 1), inactive(demo, 1), {}, {}},
        {"inversion",
         demo,
         inverted(demo, 1),
         {},
         {"Canal2 inversión distinta: sin invertir en la referencia y invertida en la actual"}},
        {"32-bit extreme counts, the same",
         capture_test::extremeCounts(),
         capture_test::extremeCounts(),
         settings(AlignmentMode::None),
         {}},
        {"32-bit extreme counts one tick apart",
         extremes(kMin, 0),
         extremes(kMin, 1),
         settings(AlignmentMode::None),
         {"Canal1 flanco de subida desplazado ref 1 act 1 Δ 0.2"}},
        {"from the lowest overflow count to the highest, exact",
         extremes(kMin, 0),
         extremes(kMax, 0),
         settings(AlignmentMode::None),
         {"Canal1 flanco de subida desplazado ref 1 act 1 Δ 56294995329024"}},
        {"... and under first the falling edge, exact the other way",
         extremes(kMin, 0),
         extremes(kMax, 0),
         settings(AlignmentMode::FirstEdge),
         {"Canal1 flanco de bajada desplazado ref 2 act 2 Δ -56294995329024"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(described(compare::compareCaptures(c.reference, c.current, c.settings)),
                  c.expected)
            << c.name;
    }
}

TEST(CompareCaptures, SummarisesEachChannel) {
    // One rise out of 200 paired edges is 50 us late, so the sum and the largest Δ are both that
    // edge's 250 ticks.
    const Comparison moved =
        compare::compareCaptures(demoLike(), risingMoved(10, 50), settings(AlignmentMode::None));
    const compare::ChannelSummary& summary = moved.channels[0].summary;
    EXPECT_EQ(summary.referenceEdges, 200u);
    EXPECT_EQ(summary.currentEdges, 200u);
    EXPECT_EQ(summary.compared, 200u);
    EXPECT_EQ(summary.differences, 1u);
    // Two edges for each of the ten rows before row 10 put its rise at index 20.
    EXPECT_EQ(summary.largestAtReferenceEdge, 20u);
    EXPECT_EQ(summary.largestDeltaTicks, 250);
    EXPECT_EQ(summary.deltaSumTicks, 250);
    // 50 us over 200 pairs is 0.25 us, a tenth to the nearest (halves away from 0): 0.3.
    EXPECT_EQ(summary.meanDeltaTenthsUs(), 3);
    // This is position 0, not "none": a channel without differences holds no value at all, as
    // channel 2 shows below.
    EXPECT_EQ(summary.firstDifference, 0u);
    EXPECT_EQ(moved.firstDifference, 0u);
    // The other channels, compared and alike.
    EXPECT_EQ(moved.channels[1].summary.compared, 100u);
    EXPECT_EQ(moved.channels[1].summary.differences, 0u);
    EXPECT_EQ(moved.channels[1].summary.largestDeltaTicks, 0);
    // A mean of 0 needs pairs to average. With none compared, as for the lone channel below, there
    // is no mean.
    EXPECT_EQ(moved.channels[1].summary.meanDeltaTenthsUs(), 0);
    EXPECT_FALSE(moved.channels[1].summary.firstDifference);

    // Earlier by the same: the mean rounds away from 0 too.
    const compare::ChannelSummary earlier =
        compare::compareCaptures(demoLike(), risingMoved(10, -50), settings(AlignmentMode::None))
            .channels[0]
            .summary;
    // The largest Δ is chosen by size and keeps its sign; a plain maximum would give the 0 of the
    // unmoved edges.
    EXPECT_EQ(earlier.largestDeltaTicks, -250);
    EXPECT_EQ(earlier.meanDeltaTenthsUs(), -3);

    // A channel active in one capture only: its edges counted, none compared.
    const Comparison lone = compare::compareCaptures(demoLike(), inactive(demoLike(), 2));
    EXPECT_EQ(lone.channels[2].summary.referenceEdges, 64u);
    EXPECT_EQ(lone.channels[2].summary.currentEdges, 0u);
    EXPECT_EQ(lone.channels[2].summary.compared, 0u);
    EXPECT_FALSE(lone.channels[2].summary.meanDeltaTenthsUs());
    EXPECT_FALSE(lone.channels[2].edgesCompared());
}

// The first difference in time is found across channels; a channel's options come before its
// edges.
TEST(CompareCaptures, FirstDifferenceInTime) {
    Channels current = withGlitch();               // channel 2 at 15000 us
    capture::EdgePair& late = current[0].edges[2]; // channel 1's rise at 21000 us
    late.risingTicks += 500;
    const Comparison comparison =
        compare::compareCaptures(demoLike(), current, settings(AlignmentMode::FirstEdge));
    ASSERT_EQ(comparison.differences.size(), 3u);
    ASSERT_TRUE(comparison.firstDifference);
    EXPECT_EQ(comparison.differences[*comparison.firstDifference].channel, 1);
    // At its time in the current capture, not on the aligned axis (5000 ticks earlier).
    EXPECT_EQ(comparison.differences[*comparison.firstDifference].currentTicks, 15000 * 5);
    EXPECT_EQ(comparison.differences[*comparison.firstDifference].alignedTicks, 15000 * 5 - 5000);

    const Comparison options = compare::compareCaptures(demoLike(), inverted(withGlitch(), 1),
                                                        settings(AlignmentMode::None));
    ASSERT_EQ(options.differences.size(), 3u);
    EXPECT_EQ(options.differences[0].kind, compare::DifferenceKind::InversionDiffers);
    EXPECT_EQ(options.channels[1].summary.firstDifference, 0u);
    // Of all differences the earliest in time is an edge's.
    EXPECT_EQ(options.firstDifference, 1u);

    const Comparison onlyOptions = compare::compareCaptures(demoLike(), inverted(demoLike(), 2));
    EXPECT_EQ(onlyOptions.firstDifference, 0u);
}

// What an overlay needs: both timelines aligned, each edge's partner and whether it differs.
TEST(CompareCaptures, AlignsTheTimelinesAndMarksTheEdges) {
    // Two changes at once: the whole capture 1501 ticks later, which the alignment must take away,
    // and one rise 50 us late, which must remain.
    const Channels current = shifted(risingMoved(10, 50), 1501);
    const Comparison comparison =
        compare::compareCaptures(demoLike(), current, settings(AlignmentMode::FirstEdge, 200));
    // The demo's first edge is channel 1's rise at 1000 us.
    EXPECT_EQ(comparison.referenceOffsetTicks, 5000);
    EXPECT_EQ(comparison.currentOffsetTicks, 5000 + 1501);
    // A recorded reference time moves to the current capture's axis by taking off one offset and
    // adding the other: 5000 - 5000 + 6501.
    EXPECT_EQ(comparison.onCurrentAxis(5000), 6501);
    const compare::ChannelComparison& channel1 = comparison.channels[0];
    EXPECT_EQ(channel1.referenceTimeline.changes.front().ticks, 0);
    EXPECT_EQ(channel1.currentTimeline.changes.front().ticks, 0);
    // Edge 21 is recorded at 101000 us in the demo; alignment takes off 1000 us and leaves the 50
    // us of its own move.
    EXPECT_EQ(channel1.currentTimeline.changes[20].ticks, (100000 + 50) * 5);
    // The sizes are asserted first because the loop below indexes both lists up to 199.
    ASSERT_EQ(channel1.referenceMarks.size(), 200u);
    ASSERT_EQ(channel1.currentMarks.size(), 200u);
    for (std::size_t e = 0; e < 200; ++e) {
        EXPECT_EQ(channel1.referenceMarks[e], (compare::EdgeMark{e, e == 20})) << e;
        EXPECT_EQ(channel1.currentMarks[e], (compare::EdgeMark{e, e == 20})) << e;
    }

    // Lone edges have no partner and differ; so does every edge of a one-sided channel.
    const Comparison missing = compare::compareCaptures(demoLike(), inactive(withoutPulse(40), 2));
    EXPECT_EQ(missing.channels[0].referenceMarks[80], (compare::EdgeMark{std::nullopt, true}));
    // After the gap the partner's index is two lower, one for each edge of the missing pulse.
    EXPECT_EQ(missing.channels[0].referenceMarks[82], (compare::EdgeMark{80, false}));
    for (const compare::EdgeMark& mark : missing.channels[2].referenceMarks) {
        EXPECT_TRUE(mark.differs);
    }
    EXPECT_TRUE(missing.channels[2].currentTimeline.changes.empty());
}

TEST(CompareCaptures, AnAlignmentEdgeThatIsNotThereLeavesTheTimesAsRecorded) {
    const Comparison comparison =
        compare::compareCaptures(demoLike(), inactive(shifted(demoLike(), 1501), 1),
                                 settings(AlignmentMode::ChannelEdge, 0, 1));
    // Each capture is aligned by itself: the reference uses channel 2's first edge at 2000 us,
    // while the current one, where that channel is inactive, keeps offset 0. currentAligned tells
    // this apart from an edge that really lies at 0.
    EXPECT_TRUE(comparison.referenceAligned);
    EXPECT_FALSE(comparison.currentAligned);
    EXPECT_EQ(comparison.referenceOffsetTicks, 2000 * 5);
    EXPECT_EQ(comparison.currentOffsetTicks, 0);
}

// The pointer's nearest edge of the current capture and its Δ, on the current capture's axis.
TEST(CurrentEdgeNear, GivesTheNearestEdgeAndItsDifference) {
    const Channels current = shifted(risingMoved(10, 50), 1501);
    const Comparison comparison =
        compare::compareCaptures(demoLike(), current, settings(AlignmentMode::FirstEdge, 200));
    const std::int64_t moved = (101000 + 50) * 5 + 1501; // channel 1's edge 21, raw
    // The position is a recorded time, not an aligned one, and need not hit the edge: 3 ticks
    // beside it still gives edge 20, with its Δ of 250 ticks and the mark that it differs.
    EXPECT_EQ(compare::currentEdgeNear(comparison, 0, moved + 3),
              (compare::EdgeNear{20, 250, true}));
    // Before the first edge or after the last, the nearest is the one at that end.
    EXPECT_EQ(compare::currentEdgeNear(comparison, 0, 0), (compare::EdgeNear{0, 0, false}));
    EXPECT_EQ(compare::currentEdgeNear(comparison, 0, 1'000'000'000),
              (compare::EdgeNear{199, 0, false}));
    // Halfway between the first two edges (1000 and 6000 us, 1501 ticks on): the earlier.
    EXPECT_EQ(compare::currentEdgeNear(comparison, 0, 3500 * 5 + 1501)->currentEdge, 0u);
    // The edges lie at 6501 and 31501 ticks and their midpoint at 19001; one tick beyond it the
    // second is nearer.
    EXPECT_EQ(compare::currentEdgeNear(comparison, 0, 3500 * 5 + 1502)->currentEdge, 1u);
    const Comparison lone = compare::compareCaptures(demoLike(), inactive(demoLike(), 2));
    // Channel 3 has no edges in the current capture, so there is no nearest one to give.
    EXPECT_FALSE(compare::currentEdgeNear(lone, 2, 0));
}

TEST(DifferenceText, AlignmentAndMicroseconds) {
    EXPECT_EQ(compare::alignmentText({AlignmentMode::None}), "sin alinear");
    EXPECT_EQ(compare::alignmentText({AlignmentMode::FirstEdge}),
              "por el primer flanco de cada captura");
    EXPECT_EQ(compare::alignmentText({AlignmentMode::ChannelEdge, 2}),
              "por el primer flanco de Canal3");
    EXPECT_EQ(compare::ticksUsText(1), "0.2");
    // 6173 / 5 is 1234.6. Whole microseconds, such as the 20 below, are written without a decimal.
    EXPECT_EQ(compare::ticksUsText(-6173), "-1234.6");
    EXPECT_EQ(compare::ticksUsText(100), "20");
    EXPECT_EQ(compare::edgeModeText({true, true, true}), "Subida y Bajada");
    EXPECT_EQ(compare::edgeModeText({true}), "ninguno");
}

TEST(DifferenceText, ToleranceFromText) {
    // The text is in microseconds and the result in tenths. "0.25" does not fit in whole tenths
    // and is refused, not rounded; signs, units and blanks are refused too. A refusal holds no
    // value, which keeps it distinct from a valid 0.
    EXPECT_EQ(compare::toleranceFromText("20"), 200);
    EXPECT_EQ(compare::toleranceFromText("0.4"), 4);
    EXPECT_EQ(compare::toleranceFromText("0"), 0);
    for (const char* refused : {"-0", "-1", "0.25", "", "20us", " 1"}) {
        EXPECT_FALSE(compare::toleranceFromText(refused)) << refused;
    }
}

// The CSV writes the texts unquoted: none may hold a comma, a quote or a line break.
TEST(DifferenceText, NoTextNeedsQuotingInACsv) {
    std::vector<Channels> currents;
    // The three bits run through the eight mixes of rising, falling and inverted; 5, for example,
    // is rising and inverted.
    for (int options = 0; options < 8; ++options) {
        Channels current = demoLike();
        current[0].rising = (options & 1) != 0;
        current[0].falling = (options & 2) != 0;
        current[0].inverted = (options & 4) != 0;
        currents.push_back(current);
    }
    currents.push_back(inactive(demoLike(), 0));
    currents.push_back(withGlitch());
    currents.push_back(withoutPulse(3));
    currents.push_back(risingMoved(3, 7));
    for (const Channels& current : currents) {
        // The second reference has channel 1 inactive, so the text for a channel active in the
        // current capture only is reached as well as the reverse.
        for (const Channels& reference : {demoLike(), inactive(demoLike(), 0)}) {
            const Comparison comparison = compare::compareCaptures(reference, current);
            for (const compare::Difference& d : comparison.differences) {
                const std::string text = compare::differenceText(comparison, d);
                // An empty text would pass the search below, so it is ruled out separately.
                EXPECT_FALSE(text.empty());
                EXPECT_EQ(text.find_first_of(",\"\n"), std::string::npos) << text;
            }
        }
    }
}

} // namespace
