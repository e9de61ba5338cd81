#include "reports/pad_left.h"

#include <gtest/gtest.h>

namespace {

struct PadCase {
    const char* text;
    const char* fill;
    int count;
    int width;
    const char* expected;
};

class PadLeftTest : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadLeftTest, PadsAndKeepsTheLastCharacters) {
    const PadCase& c = GetParam();
    EXPECT_EQ(reports::padLeft(c.text, c.fill, c.count, c.width), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PadLeftTest,
    ::testing::Values(PadCase{"7", " ", 5, 5, "    7"},      // right-aligned
                      PadCase{"123456", " ", 5, 5, "23456"}, // leading digit cut
                      PadCase{"-5", " ", 6, 6, "    -5"},    // sign kept when it fits
                      PadCase{"-12345", " ", 5, 5, "12345"}, // sign cut with the digits
                      PadCase{"105", " ", 2, 2, "05"},       // row index past 99
                      PadCase{"abc", " ", 3, 0, ""},         // width 0
                      PadCase{"abc", " ", 3, -4, ""},        // width below 0
                      PadCase{"abc", " ", 1, 10, "abc"},     // count 1: no fill
                      PadCase{"abc", " ", 0, 10, "abc"},     // count 0: no fill
                      PadCase{"x", "ab", 3, 10, "ababx"},    // shorter than width: all of it
                      PadCase{"x", "ab", 3, 4, "babx"},      // a fill of two characters
                      PadCase{"", " ", 3, 3, "  "},          // Count - 1 fills only
                      PadCase{"N\xC2\xBA", " ", 3, 3, " N\xC2\xBA"}, // widths in characters
                      PadCase{"N\xC2\xBA", " ", 1, 1, "\xC2\xBA"}));

TEST(CharCount, CountsCodePointsNotBytes) {
    EXPECT_EQ(reports::charCount(""), 0);
    EXPECT_EQ(reports::charCount("Nº nRTCC"), 8);
    EXPECT_EQ(reports::charCount("señal"), 5);
}

} // namespace
