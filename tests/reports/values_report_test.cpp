/*
 * Compares the text listing of captured edges with literal expected lines. The helpers build a
 * channel's record and the opening lines of its block; the tests pass such a record to
 * channelBlock, or three of them to valuesReport, and compare the returned strings, blanks
 * included. The expected numbers fix the arithmetic: a time is (first value * 65536 + second
 * value) / 5, rounded to whole microseconds, so {3, 100} is 196708 / 5 = 39341.6 and is listed as
 * 39342. A change to a column, a heading or the rounding has to be repeated in these literals.
 */
#include "reports/values_report.h"

#include "reports/pad_left.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using capture::ChannelRecord;
using capture::EdgePair;
using Lines = std::vector<std::string>;

// These four lines are the block at its narrowest: two columns for the index, five for a count and
// six for a time, 49 characters with the blanks and the dot. The tests with longer values spell
// out their own wider headings.
const std::string kFallingHeading = "   == Fall === = Raise ===     Fall  Raise  Pulso";
const std::string kRisingHeading = "   == Raise == == Fall ===    Raise   Fall  Pulso";
// The ordinal sign is two bytes in UTF-8 but one character, so this string has 50 bytes for 49
// characters. Padding it by bytes would leave the line one column short.
const std::string kColumnHeading = "N\xC2\xBA nRTCC nTime nRTCC nTime    en uS  en uS  en uS";
const std::string kRule = "== ===== ===== ===== ===== . ====== ====== ======";

ChannelRecord channel(bool active, bool rising, bool falling, bool trigger = false,
                      bool invert = false) {
    ChannelRecord data;
    data.active = active;
    data.rising = rising;
    data.falling = falling;
    data.trigger = trigger;
    data.inverted = invert;
    return data;
}

// The printed number is one higher than the index given to channelBlock: index 0 goes with head(1,
// ...). These five lines are the whole block of an inactive channel and the start of an active
// one.
Lines head(int channel, const std::string& options) {
    return {" ", "[ Channel " + std::to_string(channel) + " ]", " ", options, " "};
}

Lines concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Works on its own copy of the record and returns it, so a table entry can build its record in one
// expression. The index is the slot in edges and must lie inside that array.
ChannelRecord withRows(ChannelRecord data, const std::vector<std::pair<int, EdgePair>>& rows) {
    for (const auto& [index, row] : rows) {
        data.edges[static_cast<std::size_t>(index)] = row;
    }
    return data;
}

// What each mode lists: the headings of its modes, the falling layout whenever "Fall" is set,
// rows only for an active channel in some mode, and an inactive channel's five lines alone.
TEST(ValuesReport, EachModeGivesItsHeadingsLayoutAndRows) {
    struct Case {
        const char* name;
        int channel;
        ChannelRecord data;
        Lines expected;
    };
    // The row {3, 100, 3, 600} holds the rising edge first, yet the falling layout prints 600 and
    // 39442 ahead of 100 and 39342. The pulse stays 100 in either layout, being the distance
    // between the two edges.
    const Case cases[] = {
        {"rising worked examples", 0,
         withRows(channel(true, true, false),
                  {{0, EdgePair{0, 1234, 0, 5678}}, {5, EdgePair{3, 100, 3, 600}}}),
         concat(head(1, "Active=On Raise=On Fall=Off Trigger=Off Invert=Off"),
                {kRisingHeading, kColumnHeading, kRule,
                 " 0     0  1234     0  5678 .    247   1136    889",
                 " 5     3   100     3   600 .  39342  39442    100"})},
        {"falling lists the falling edge first", 1,
         withRows(channel(true, false, true, true, false), {{5, EdgePair{3, 100, 3, 600}}}),
         concat(head(2, "Active=On Raise=Off Fall=On Trigger=On Invert=Off"),
                {kFallingHeading, kColumnHeading, kRule,
                 " 5     3   600     3   100 .  39442  39342    100"})},
        {"both modes: both headings, falling layout", 2,
         withRows(channel(true, true, true, false, true), {{5, EdgePair{3, 100, 3, 600}}}),
         concat(head(3, "Active=On Raise=On Fall=On Trigger=Off Invert=On"),
                {kFallingHeading, kRisingHeading, kColumnHeading, kRule,
                 " 5     3   600     3   100 .  39442  39342    100"})},
        {"neither mode lists no rows", 0,
         withRows(channel(true, false, false), {{0, EdgePair{0, 1234, 0, 5678}}}),
         concat(head(1, "Active=On Raise=Off Fall=Off Trigger=Off Invert=Off"),
                {kColumnHeading, kRule})},
        {"inactive: its five lines even with data", 1,
         withRows(channel(false, true, true, true, true),
                  {{0, EdgePair{0, 1234, 0, 5678}}, {191, EdgePair{80, 100, 80, 600}}}),
         head(2, "Active=Off Raise=On Fall=On Trigger=On Invert=On")},
        {"active without present rows ends with the rule", 0,
         withRows(channel(true, true, false), {{0, EdgePair{-1, 0, 0, 0}},  // negative sum
                                               {1, EdgePair{5, -5, 0, 0}},  // zero sum
                                               {2, EdgePair{0, 0, 0, 0}}}), // cleared
         concat(head(1, "Active=On Raise=On Fall=Off Trigger=Off Invert=Off"),
                {kRisingHeading, kColumnHeading, kRule})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reports::channelBlock(c.channel, c.data), c.expected) << c.name;
    }
}

// A row is listed when its four values add up to more than zero. Row 1 gives 5 - 5 = 0 and row 2
// gives -3 + 1 + 1 = -1, so both are left out, while row 40 gets in with a single 5. The printed
// index is the slot, not a running count.
TEST(ValuesReport, SkippedRowsLeaveGapsInTheIndexes) {
    ChannelRecord data = channel(true, true, false);
    data.edges[0] = EdgePair{0, 1234, 0, 5678};
    data.edges[1] = EdgePair{5, -5, 0, 0};
    data.edges[2] = EdgePair{-3, 1, 1, 0};
    data.edges[3] = EdgePair{0, 10, 0, 15};
    data.edges[40] = EdgePair{0, 0, 0, 5};
    const Lines block = reports::channelBlock(0, data);
    // Skips the five opening lines, the one heading of rising mode, the column heading and the
    // rule: 5 + 1 + 2 = 8. With both modes on, the rows would start at 9.
    const Lines rows(block.begin() + 8, block.end());
    EXPECT_EQ(rows, (Lines{" 0     0  1234     0  5678 .    247   1136    889",
                           " 3     0    10     0    15 .      2      3      1",
                           "40     0     0     0     5 .      0      1      1"}));
}

// The falling edge comes before the rising one: 1234 / 5 gives 247 and 5678 / 5 gives 1136. The
// pulse is the absolute distance, 889, while the two times stay in their own columns.
TEST(ValuesReport, PulseIsNeverNegative) {
    ChannelRecord data = channel(true, true, false);
    data.edges[0] = EdgePair{0, 5678, 0, 1234};
    EXPECT_EQ(reports::channelBlock(0, data).back(),
              " 0     0  5678     0  1234 .   1136    247    889");
}

TEST(ValuesReport, NegativeValuesThatFitKeepTheirSign) {
    ChannelRecord data = channel(true, true, false);
    // The rising edge is -65536 + 10 = -65526, and a fifth of it is -13105.2. With its sign it
    // takes six characters, so it fills the column without widening it. The four values add up to
    // 5, which keeps the row in the list.
    data.edges[2] = EdgePair{-1, 10, 1, -5}; // rising -13105 us, falling 13106 us
    EXPECT_EQ(reports::channelBlock(0, data).back(),
              " 2    -1    10     1    -5 . -13105  13106  26211");
}

// Numbers are never cut: a column grows to its longest value and every line of the block,
// headings and rule included, grows with it.
TEST(ValuesReport, LongIndexesAndTimesWidenTheirColumns) {
    ChannelRecord data = channel(true, true, false);
    data.edges[0] = EdgePair{0, 1234, 0, 5678};
    // Columns grow separately. Index 105 needs three characters and both times need seven, so
    // those three columns gain one each and the short row 0 is padded to match, while the pulse
    // column stays at six.
    data.edges[105] = EdgePair{80, 100, 80, 600}; // 1048596 and 1048696 us
    const Lines expected = concat(head(1, "Active=On Raise=On Fall=Off Trigger=Off Invert=Off"),
                                  {"    == Raise == == Fall ===     Raise    Fall  Pulso",
                                   " N\xC2\xBA nRTCC nTime nRTCC nTime     en uS   en uS  en uS",
                                   "=== ===== ===== ===== ===== . ======= ======= ======",
                                   "  0     0  1234     0  5678 .     247    1136    889",
                                   "105    80   100    80   600 . 1048596 1048696    100"});
    EXPECT_EQ(reports::channelBlock(0, data), expected);
}

TEST(ValuesReport, LongNegativesWidenTheFallingLayoutAndKeepTheirSign) {
    ChannelRecord data = channel(true, false, true);
    data.edges[7] = EdgePair{-80, 0, 100, -5};     // rising -1048576, falling 1310719 us
    // This count widens the rising nTime column to six and lengthens the run of "=" above it. The
    // row before it widens the times instead: its pulse is (6553595 + 5242880) / 5 = 2359295,
    // seven characters.
    data.edges[8] = EdgePair{0, -12345, 0, 20000}; // a count of six characters
    const Lines expected = concat(head(1, "Active=On Raise=Off Fall=On Trigger=Off Invert=Off"),
                                  {"   == Fall === = Raise ====      Fall    Raise   Pulso",
                                   "N\xC2\xBA nRTCC nTime nRTCC  nTime     en uS    en uS   en uS",
                                   "== ===== ===== ===== ====== . ======= ======== =======",
                                   " 7   100    -5   -80      0 . 1310719 -1048576 2359295",
                                   " 8     0 20000     0 -12345 .    4000    -2469    6469"});
    EXPECT_EQ(reports::channelBlock(0, data), expected);
}

TEST(ValuesReport, EveryLineOfABlockHasTheSameWidth) {
    for (const bool widened : {false, true}) {
        ChannelRecord data = channel(true, true, true);
        data.edges[3] = EdgePair{1, 2, 3, 4};
        if (widened) {
            data.edges[150] = EdgePair{99999, 99999, -99999, 99999};
        }
        const Lines block = reports::channelBlock(0, data);
        // Index 150, count -99999, times -1310686893 and 1310726893, pulse 2621413786.
        const int width = widened ? 49 + 1 + 1 + 5 + 4 + 4 : 49;
        // The five opening lines are not padded, so the check starts at the first heading. It has
        // to count characters, not bytes, because of the ordinal sign.
        for (std::size_t i = 5; i < block.size(); ++i) {
            EXPECT_EQ(reports::charCount(block[i]), width) << block[i];
        }
    }
}

TEST(ValuesReport, ListsTheThreeBlocksInOrder) {
    capture::Channels channels{};
    channels[0] = channel(true, true, false);
    channels[0].edges[0] = EdgePair{0, 1234, 0, 5678};
    channels[1] = channel(false, false, false);
    channels[1].trigger = true;
    channels[2] = channel(true, false, false);
    const Lines lines = reports::valuesReport(channels);
    const Lines expected =
        concat(concat(reports::channelBlock(0, channels[0]),
                      head(2, "Active=Off Raise=Off Fall=Off Trigger=On Invert=Off")),
               concat(head(3, "Active=On Raise=Off Fall=Off Trigger=Off Invert=Off"),
                      {kColumnHeading, kRule}));
    EXPECT_EQ(lines, expected);
    // The first channel gives eight lines and one row, the inactive one five, and the last one
    // seven, since without a mode it has no mode heading.
    EXPECT_EQ(lines.size(), 8u + 1u + 5u + 7u);
    EXPECT_EQ(reports::valuesReport(channels), lines); // built again: the same, not doubled
}

} // namespace
