// The comparison's settings as the settings file keeps them, and when the window compares.
#include "compare/difference_text.h"
#include "compare/settings_keys.h"
#include "compare/when_to_compare.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace compare {
namespace {

// Keys count channels from 1 and the struct from 0, so index 2 is written "channel 3". Offsets are
// held in ticks of 0.2 us and written in microseconds: 62 ticks is 12.4, -3 is -0.6.
TEST(AlignmentKey, EachAlignmentReadsBackAndNothingElseReads) {
    const struct {
        Alignment alignment;
        const char* key;
    } alignments[] = {
        {{AlignmentMode::None, 0}, "none"},
        {{AlignmentMode::FirstEdge, 0}, "first"},
        {{AlignmentMode::ChannelEdge, 0}, "channel 1"},
        {{AlignmentMode::ChannelEdge, 2}, "channel 3"},
        {{AlignmentMode::Best, 0}, "best"},
        {{AlignmentMode::Offset, 0, 62}, "offset 12.4"},
        {{AlignmentMode::Offset, 0, -3}, "offset -0.6"},
    };
    for (const auto& a : alignments) {
        EXPECT_EQ(alignmentKey(a.alignment), a.key);
        EXPECT_EQ(alignmentFromKey(a.key), a.alignment) << a.key;
    }
    // Reading is strict: case, spacing and the channel range 1 to 3 must match exactly, and an
    // offset with two decimals is refused rather than rounded.
    for (const char* wrong :
         {"", "First", "channel", "channel 0", "channel 4", "channel  1", "channel 1 ", "1",
          " none", "Best", "offset", "offset ", "offset x", "offset 1.25"}) {
        EXPECT_EQ(alignmentFromKey(wrong), std::nullopt) << "'" << wrong << "'";
    }
}

// The earlier key counts just when the new one is empty. An unreadable new key does not fall back
// to it: "bogus" with "none" gives Best, not None.
TEST(StoredAlignment, TheNewKeyElseTheEarlierOneWithoutItsDefault) {
    const Alignment best{AlignmentMode::Best};
    const struct {
        const char* alignment;
        const char* earlierAlign;
        Alignment expected;
    } cases[] = {
        {"", "", best},
        {"first", "", {AlignmentMode::FirstEdge}},
        {"first", "none", {AlignmentMode::FirstEdge}},
        {"none", "first", {AlignmentMode::None}},
        {"channel 2", "", {AlignmentMode::ChannelEdge, 1}},
        {"offset 1.2", "", {AlignmentMode::Offset, 0, 6}},
        {"bogus", "none", best},
        // An earlier version's file: its default is no choice, its other values are.
        {"", "first", best},
        {"", "none", {AlignmentMode::None}},
        {"", "channel 3", {AlignmentMode::ChannelEdge, 2}},
        {"", "bogus", best},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(storedAlignment(c.alignment, c.earlierAlign), c.expected)
            << "'" << c.alignment << "' '" << c.earlierAlign << "'";
    }
}

// An offset as typed goes to the nearest tick of 0.2 us, halves away from zero.
TEST(OffsetTicksFromText, MicrosecondsToTheNearestTick) {
    // Half a tick is where rounding shows: 0.1 us is 0.5 ticks and becomes 1, 0.3 us is 1.5 ticks
    // and becomes 2, and -0.1 us becomes -1.
    const struct {
        const char* text;
        std::optional<std::int64_t> ticks;
    } cases[] = {
        {"0", 0},
        {"12.4", 62},
        {"-12.4", -62},
        {"0.1", 1},
        {"-0.1", -1},
        {"0.3", 2},
        {"1000000", 5000000},
        {"", std::nullopt},
        {"1.25", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(offsetTicksFromText(c.text), c.ticks) << "'" << c.text << "'";
    }
}

TEST(ToleranceKey, ReadsBackAsTheToleranceTyped) {
    // Tolerances are whole tenths of a microsecond, so 12345 stands for 1234.5 us. What
    // toleranceKey writes must be text that toleranceFromText accepts, or a saved tolerance would
    // be lost on reading.
    for (const std::int64_t tenths : {0, 2, 200, 12345}) {
        EXPECT_EQ(toleranceFromText(toleranceKey(tenths)), tenths) << tenths;
    }
    // A whole number of microseconds is written without a decimal part.
    EXPECT_EQ(toleranceKey(200), "20");
    EXPECT_EQ(toleranceKey(4), "0.4");
}

// The cause matters as well as what is present. With a capture and no reference, removing the
// reference clears the result, while replacing the capture or changing a setting keeps what there
// was.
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
