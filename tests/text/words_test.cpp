/*
 * Runs the text helpers over small tables of input and expected result, with the input or a trace
 * in each table's failure message so that the failing row can be told. Together the rows fix what
 * a blank is: space, tab and carriage return, but not line feed, vertical tab or byte A0.
 */
#include "text/words.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace text;

TEST(TrimBlanks, DropsSpacesTabsAndCarriageReturnsAtEitherEnd) {
    const struct {
        std::string text;
        std::string trimmed;
    } cases[] = {
        {"", ""},
        {" \t\r", ""},
        {"  [MainForm] \r", "[MainForm]"},
        {"a b", "a b"},
        {"\tLeft =", "Left ="},
        // Other control characters and codes above 127 are text.
        {"\v1\n", "\v1\n"},
        {"\xa0x\xa0", "\xa0x\xa0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimBlanks(c.text), c.trimmed) << "'" << c.text << "'";
    }
}

TEST(BlankSeparatedWords, SplitAtRunsOfBlanks) {
    using Words = std::vector<std::string_view>;
    // No input and input of blanks alone both give an empty list, not a list holding one empty
    // word.
    EXPECT_EQ(blankSeparatedWords(""), Words{});
    EXPECT_EQ(blankSeparatedWords(" \t \r"), Words{});
    EXPECT_EQ(blankSeparatedWords("  0 12\t-3 \r"), (Words{"0", "12", "-3"}));
    EXPECT_EQ(blankSeparatedWords("1: FLOCK  ADVISORY"), (Words{"1:", "FLOCK", "ADVISORY"}));
}

TEST(SplitLines, EndAtLineFeedsWithoutTheirCarriageReturns) {
    using Lines = std::vector<std::string>;
    // A line feed ends a line and does not open another: "\n" is one empty line, "a\r\nb\r\n" is
    // two lines, and empty text has none.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        // Only the CR at a line's end goes; one inside stays.
        {"a\rb\r\r\n", {"a\rb\r"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitLines(c.text), c.lines) << "'" << c.text << "'";
    }
}

TEST(SameLettersAnyCase, FoldsOnlyTheCaseOfAsciiLetters) {
    const struct {
        std::string_view a;
        std::string_view b;
        bool same;
    } cases[] = {
        {"Common Settings", "common SETTINGS", true},
        {"canal", "Canal", true},
        {"", "", true},
        {"canal", "canal1", false},
        {"canal", "canel", false},
        {"\xc3\xa9", "\xc3\x89", false}, // é and É: not ASCII, not folded
        {"a b", "a\tb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        EXPECT_EQ(text::sameLettersAnyCase(c.a, c.b), c.same);
        // Asked both ways round, so "canal" against "canal1" covers the shorter text on either
        // side.
        EXPECT_EQ(text::sameLettersAnyCase(c.b, c.a), c.same);
    }
}
