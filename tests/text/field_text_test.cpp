/*
 * Checks that a field is cut from a line by a position counted from 1 and a length, then stripped
 * of blanks, and that a refused field is quoted in a UTF-8 message.
 */
#include "text/field_text.h"

#include <gtest/gtest.h>

using namespace text;

TEST(FieldText, CutByPositionAndStripped) {
    EXPECT_EQ(copyField("{ 017 002}", 3, 3), "017");
    // Three characters are asked for and two remain, so the cut is short; a start beyond the end
    // gives an empty field.
    EXPECT_EQ(copyField("{ 017 002}", 9, 3), "2}");
    EXPECT_EQ(copyField("{ 017 002}", 11, 3), "");
    EXPECT_EQ(copyField("{ 017 002}", 40, 3), "");
    EXPECT_EQ(stripField("\t  12 \r\n"), "12");
    EXPECT_EQ(stripField(" \x01 "), "");
    EXPECT_EQ(strippedField("{ 017 002}", 6, 4), "002");
    EXPECT_EQ(strippedField("{ 1\t\r\n", 2, 8), "1");
    // Codes above 127 are text, not blanks.
    EXPECT_EQ(stripField("\xa0"
                         "1\xa0"),
              "\xa0"
              "1\xa0");
}

TEST(FieldText, InvalidIntegerMessageShowsTheFieldInUtf8) {
    EXPECT_EQ(invalidIntegerMessage("1}"), "'1}' is not a valid integer value");
    EXPECT_EQ(invalidIntegerMessage("\xf1"), "'ñ' is not a valid integer value");
}
