#include "compare/difference_places.h"

#include "tests/capture/capture_builder.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using navigation::DiagramPlace;

// Each difference leads to the current capture's time axis, the one its diagram is drawn on,
// whatever the offset: a moved or an extra edge where the current capture has it, a missing one
// where the reference's edge falls; an option's difference nowhere.
TEST(DifferencePlaces, OnTheCurrentCapturesAxis) {
    capture::Channels reference = capture_test::demoLike();
    reference[1].edges[50] = capture_test::row(15000, 15050); // a pulse the current one lacks
    capture::Channels current = capture_test::demoLike();
    current[0].edges[10].risingTicks += 251; // channel 1's rise at 101 ms, 50.2 us late
    current[2].inverted = true;
    current[0].edges[99] = {}; // channel 1's last pulse
    // Every current time 1000 us later: the places must carry the offset.
    for (capture::ChannelRecord& channel : current) {
        for (capture::EdgePair& row : channel.edges) {
            if (capture::rowPresent(row)) {
                row.risingTicks += 5000;
                row.fallingTicks += 5000;
            }
        }
    }
    const compare::Comparison comparison =
        compare::compareCaptures(reference, current, {{compare::AlignmentMode::Best}, 20});
    ASSERT_EQ(comparison.offsetTicks(), 5000);
    constexpr std::int64_t kTicksPerUs = 5;
    const std::vector<std::optional<DiagramPlace>> expected{
        DiagramPlace{(101000 + 1000) * kTicksPerUs + 251, 0},
        DiagramPlace{(991000 + 1000) * kTicksPerUs, 0},
        DiagramPlace{(996000 + 1000) * kTicksPerUs, 0},
        DiagramPlace{(15000 + 1000) * kTicksPerUs, 1},
        DiagramPlace{(15050 + 1000) * kTicksPerUs, 1},
        std::nullopt,
    };
    EXPECT_EQ(compare::differencePlaces(comparison), expected);
}

} // namespace
