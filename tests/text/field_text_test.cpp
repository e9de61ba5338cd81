#include "text/field_text.h"

#include <gtest/gtest.h>

using namespace text;

TEST(FieldText, StrToIntReadsSignedDecimalWithin32Bits) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"00012", 12},
        {"-5", -5},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {" 1", std::nullopt},
        {"12}", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strToInt(c.text), c.value) << "'" << c.text << "'";
    }
}

TEST(FieldText, CutByPositionAndStripped) {
    EXPECT_EQ(copyField("{ 017 002}", 3, 3), "017");
    EXPECT_EQ(copyField("{ 017 002}", 9, 3), "2}");
    EXPECT_EQ(copyField("{ 017 002}", 11, 3), "");
    EXPECT_EQ(copyField("{ 017 002}", 40, 3), "");
    EXPECT_EQ(stripField("\t  12 \r\n"), "12");
    EXPECT_EQ(stripField(" \x01 "), "");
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
