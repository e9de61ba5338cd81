/*
 * Tables of inputs and expected results pin the conversion between decimal text and a signed
 * 64-bit count of tenths, in both directions. Parsing takes an optional minus, digits and one
 * decimal at most, and gives nullopt for the malformed or too large texts listed. Formatting is
 * checked up to the limits of the 64-bit type.
 */
#include "text/decimal_text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace text;

TEST(DecimalText, TenthsFromTextTakesOneDecimalAtMost) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> tenths;
    };
    // kMaxTenths is a whole number of units, so one tenth more is refused; the limit is the same
    // below zero.
    const Case cases[] = {
        {"0", 0},
        {"20", 200},
        {"0.2", 2},
        {"20.0", 200},
        {"-1.5", -15},
        {"-0", 0},
        {"007.5", 75},
        {"100000000000000000", kMaxTenths},
        {"100000000000000000.1", std::nullopt},
        {"-100000000000000000", -kMaxTenths},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+1", std::nullopt},
        {".5", std::nullopt},
        {"1.", std::nullopt},
        {"1.25", std::nullopt},
        {"1,5", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.x", std::nullopt},
        {"1e3", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tenthsFromText(c.text), c.tenths) << "'" << c.text << "'";
    }
}

TEST(DecimalText, TenthsTextIsExactWithoutATrailingZero) {
    struct Case {
        std::int64_t tenths;
        const char* text;
    };
    // The minimum has no positive counterpart in 64 bits, so its row catches a formatter that
    // negates first. For -2 the whole part is 0, which cannot carry the minus by itself.
    const Case cases[] = {
        {0, "0"},
        {2, "0.2"},
        {-2, "-0.2"},
        {200, "20"},
        {-15, "-1.5"},
        {1234567, "123456.7"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477580.7"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477580.8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tenthsText(c.tenths), c.text) << c.tenths;
    }
}
