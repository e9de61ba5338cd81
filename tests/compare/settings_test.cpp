// The comparison's settings as the settings file keeps them, and when the window compares.
#include "compare/difference_text.h"
#include "compare/settings_keys.h"
#include "compare/when_to_compare.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace compare {
namespace {

// Keys count channels from 1 and an Alignment from 0, so index 2 is written "channel 3". Reading
// is exact: 0 and 4 name no channel, and a capital, an extra blank or a missing number gives no
// value instead of falling back to a default.
TEST(AlignmentKey, EachAlignmentReadsBackAndNothingElseReads) {
    const struct {
        Alignment alignment;
        const char* key;
    } alignments[] = {
        {{AlignmentMode::None, 0}, "none"},
        {{AlignmentMode::FirstEdge, 0}, "first"},
        {{AlignmentMode::ChannelEdge, 0}, "channel 1"},
        {{AlignmentMode::ChannelEdge, 2}, "channel 3"},
    };
    for (const auto& a : alignments) {
        EXPECT_EQ(alignmentKey(a.alignment), a.key);
        EXPECT_EQ(alignmentFromKey(a.key), a.alignment) << a.key;
    }
    for (const char* wrong : {"", "First", "channel", "channel 0", "channel 4", "channel  1",
                              "channel 1 ", "1", " none"}) {
        EXPECT_EQ(alignmentFromKey(wrong), std::nullopt) << "'" << wrong << "'";
    }
}

// A key has to be text that toleranceFromText accepts, with at most one decimal, or a saved
// tolerance would not come back.
TEST(ToleranceKey, ReadsBackAsTheToleranceTyped) {
    for (const std::int64_t tenths : {0, 2, 200, 12345}) {
        EXPECT_EQ(toleranceFromText(toleranceKey(tenths)), tenths) << tenths;
    }
    EXPECT_EQ(toleranceKey(200), "20");
    EXPECT_EQ(toleranceKey(4), "0.4");
}

// The two flags tell what there is after the cause. Clear is for a result that no longer belongs
// to the reference; Keep leaves the last one alone when a new capture or new settings find nothing
// to compare. Removing the reference clears with or without a capture.
TEST(StepAfter, ComparesWhenThereIsBothAReferenceAndACapture) {
    using enum ComparisonCause;
    using enum ComparisonStep;
    const struct {
        ComparisonCause cause;
        bool reference;
        bool capture;
        ComparisonStep step;
    } cases[] = {
        {ReferenceSet, true, true, Compare},
        // A reference before any capture: the last comparison was of another reference.
        {ReferenceSet, true, false, Clear},
        {ReferenceRemoved, false, true, Clear},
        {ReferenceRemoved, false, false, Clear},
        {CaptureReplaced, true, true, Compare},
        {CaptureReplaced, false, true, Keep},
        {SettingsChanged, true, true, Compare},
        {SettingsChanged, true, false, Keep},
        {SettingsChanged, false, true, Keep},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stepAfter(c.cause, c.reference, c.capture), c.step)
            << static_cast<int>(c.cause) << " " << c.reference << " " << c.capture;
    }
}

} // namespace
} // namespace compare
