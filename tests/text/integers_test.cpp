/*
 * Pins down which texts the integer readers of the text namespace accept and what value each text
 * gives. Every reader has its own table because the grammars differ on signs, blanks, hexadecimal
 * prefixes and width, so a text good for one may be refused by another. Each test walks its table
 * and compares the returned optional with the expected one, where nullopt means the text is
 * refused as a whole, neither clamped nor cut at the first bad character. The tests share only a
 * row type and the 32-bit limits, so they can run in any order.
 */
#include "text/integers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

using namespace text;

namespace {

// A row for the readers that take nothing but the text and give 32 bits; tests needing a wider
// value or more arguments declare their own row.
struct Case {
    std::string text;
    // Keeps a refusal apart from a real zero: "0" expects 0, while "" expects nullopt.
    std::optional<std::int32_t> value;
};

// Its magnitude is one above kMax, so a reader that builds the positive number in 32 bits and
// negates it afterwards would fail on "-2147483648".
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// A plus sign is fine here, but blanks are not, and the number must fill the whole text: "12}" is
// refused rather than read as 12.
TEST(ReplyInteger, ReadsSignedDecimalWithin32Bits) {
    const Case cases[] = {
        {"0", 0},
        {"00012", 12},
        {"-5", -5},
        {"+7", 7},
        {"2147483647", kMax},
        {"-2147483648", kMin},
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
        // The quotes make an empty text or a stray blank visible in the failure message.
        EXPECT_EQ(replyInteger(c.text), c.value) << "'" << c.text << "'";
    }
}

// Stricter than replyInteger on one point: a leading plus is refused. "5O00" holds a letter O,
// which must not end the number at 5.
TEST(CaptureFileInteger, ReadsAMinusAndDecimalDigitsWithin32Bits) {
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"-12", -12},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"+5", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"5O00", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(captureFileInteger(c.text), c.value) << "'" << c.text << "'";
    }
}

// A mark's tick and --mark's whole microseconds: the capture file's grammar, in 64 bits.
TEST(MarkInteger, ReadsASignAndDigitsWithin64Bits) {
    // The shared row would narrow the 64-bit limits, so this one carries its own value type.
    const struct {
        std::string text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"0", 0},
        {"-12", -12},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"+5", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(markInteger(c.text), c.value) << "'" << c.text << "'";
    }
}

// Stored files rely on these: decimal, "$" and "0x" hexadecimal, blanks around.
TEST(SettingsInteger, ReadsDecimalOrHexadecimalWithBlanksAround) {
    // Hexadecimal digits fill a 32-bit pattern and the sign is applied afterwards, wrapping:
    // "$FFFFFFFF" is -1, so "-$FFFFFFFF" is 1, and "-0x80000000" stays kMin. Decimal has no such
    // wrap: 4294967295, the same bits, is refused.
    const Case cases[] = {
        {"0", 0},
        {"00012", 12},
        {"-12", -12},
        {"+40", 40},
        {" 12 \t\r", 12},
        {"\t-$10", -16},
        {"0x1F", 31},
        {"0X1a", 26},
        {"+0x10", 16},
        {"$10", 16},
        {"$FFFFFFFF", -1},
        {"-$1", -1},
        {"-$FFFFFFFF", 1},
        {"$80000000", kMin},
        {"-0x80000000", kMin},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"2147483648", std::nullopt},
        {"4294967295", std::nullopt},
        {"99999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"0x", std::nullopt},
        {"-0x", std::nullopt},
        {"$", std::nullopt},
        {"x1F", std::nullopt},
        {"0x-1", std::nullopt},
        {"$+1", std::nullopt},
        {"+-1", std::nullopt},
        {"abc", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"\v1", std::nullopt},
        {"", std::nullopt},
        {" \t", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settingsInteger(c.text), c.value) << "'" << c.text << "'";
    }
}

TEST(TypedInteger, ReadsLeadingSpacesSignAndDecimalOrHexadecimal) {
    // Unlike settingsInteger, a bare "x" prefix counts, and only spaces in front are skipped: a
    // tab or a trailing space refuses the text. Hexadecimal wraps the same way, so "$80000000" is
    // kMin while the decimal 2147483648 is refused.
    const Case cases[] = {
        {"0", 0},
        {"5", 5},
        {"+7", 7},
        {"-3", -3},
        {"007", 7},
        {"  12", 12},
        {"$10", 16},
        {"-$10", -16},
        {"0x1F", 31},
        {"0X1a", 26},
        {"x1F", 31},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"$7FFFFFFF", kMax},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"12 ", std::nullopt},
        {"\t5", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"1,5", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"$G", std::nullopt},
        {"12a", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$80000000", kMin},
        {"$FFFFFFFF", -1},
        {"-$1", -1},
        {"$100000000", std::nullopt},
        {"0x-1", std::nullopt},
        {"$+1", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typedInteger(c.text), c.value) << "'" << c.text << "'";
    }
}

TEST(ArgumentInteger, ReadsDecimalDigitsWithinTheRangeAsked) {
    struct RangeCase {
        std::string text;
        int low;
        int high;
        std::optional<int> value;
    };
    // Both bounds are inclusive. "-1" is refused even within -5 to 5, since no sign is accepted
    // whatever the range.
    const RangeCase cases[] = {
        {"0", 0, 255, 0},
        {"255", 0, 255, 255},
        {"007", 0, 255, 7},
        {"256", 0, 255, std::nullopt},
        {"0", 1, INT_MAX, std::nullopt},
        {"2147483647", 1, INT_MAX, INT_MAX},
        {"2147483648", 1, INT_MAX, std::nullopt},
        {"99999999999999999999999", 1, INT_MAX, std::nullopt},
        {"-1", -5, 5, std::nullopt},
        {"+1", 0, 5, std::nullopt},
        {"", 0, 5, std::nullopt},
        {" 1", 0, 5, std::nullopt},
        {"1 ", 0, 5, std::nullopt},
        {"5s", 0, 9, std::nullopt},
        {"0x1", 0, 9, std::nullopt},
    };
    for (const RangeCase& c : cases) {
        EXPECT_EQ(argumentInteger(c.text, c.low, c.high), c.value)
            << "'" << c.text << "' in [" << c.low << ", " << c.high << "]";
    }
}

TEST(UnsignedInteger, ReadsDigitsOfTheBaseOnly) {
    struct BaseCase {
        std::string text;
        int base;
        std::optional<std::uint64_t> value;
    };
    // The base never comes from the text, so "0x10" is refused even in base 16. The largest 64-bit
    // value passes in both bases and one more is refused: sixteen f digits fit, a 1 with sixteen
    // zeros does not.
    const BaseCase cases[] = {
        {"87", 10, 87},
        {"0087", 10, 87},
        {"ff", 16, 255},
        {"FF", 16, 255},
        {"fd", 10, std::nullopt},
        {"18446744073709551615", 10, std::numeric_limits<std::uint64_t>::max()},
        {"18446744073709551616", 10, std::nullopt},
        {"ffffffffffffffff", 16, std::numeric_limits<std::uint64_t>::max()},
        {"10000000000000000", 16, std::nullopt},
        {"0x10", 16, std::nullopt},
        {"-1", 10, std::nullopt},
        {"+1", 10, std::nullopt},
        {"00:05", 16, std::nullopt},
        {"", 10, std::nullopt},
    };
    for (const BaseCase& c : cases) {
        EXPECT_EQ(unsignedInteger(c.text, c.base), c.value)
            << "'" << c.text << "' in base " << c.base;
    }
}

} // namespace
