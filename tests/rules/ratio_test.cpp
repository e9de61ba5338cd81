/*
 * Checks the exact fractions that hold limits and measured values, and the reading of written
 * amounts into them. Times become ticks of 0.2 µs, so 100 ns is kept as 1/2 rather than rounded. A
 * product that does not fit, or text that cannot be read, gives std::nullopt instead of a wrong
 * number.
 */
#include "rules/limit_text.h"
#include "rules/ratio.h"

#include <gtest/gtest.h>

namespace {

using rules::Quantity;
using rules::Ratio;

// Equality goes by value, not by the terms given. One third is told apart from its neighbours in
// millionths by cross products: 1000000 is below 3 * 333334 = 1000002 and above 3 * 333333 =
// 999999.
TEST(Ratio, ComparesAndRoundsExactly) {
    EXPECT_EQ(Ratio(10, 4), Ratio(5, 2));
    EXPECT_LT(Ratio(1, 3), Ratio(333334, 1000000));
    EXPECT_GT(Ratio(1, 3), Ratio(333333, 1000000));
    // Terms near 2^63 still compare, as their products need 128 bits.
    EXPECT_LT(Ratio(INT64_MAX - 1, INT64_MAX), Ratio(1));
    EXPECT_EQ(Ratio(7, 2).floor(), 3);
    EXPECT_EQ(Ratio(7, 2).ceil(), 4);
    // Integer division would truncate -7 / 2 to -3, so floor has to step down for negative values.
    EXPECT_EQ(Ratio(-7, 2).floor(), -4);
    EXPECT_EQ(Ratio(-7, 2).ceil(), -3);
    EXPECT_EQ(Ratio::sum(Ratio(1, 3), Ratio(1, 6)), Ratio(1, 2));
    EXPECT_EQ(Ratio::difference(Ratio(1, 3), Ratio(1, 2)), Ratio(-1, 6));
    EXPECT_EQ(Ratio::product(Ratio(INT64_MAX), Ratio(2)), std::nullopt);
}

TEST(AmountFromText, UnitsOfEachQuantity) {
    // 19.8 ms at 5000 ticks each are 99000. A percentage is accepted for a time only as a
    // tolerance, and stays 2 with percentOfNominal set, as the nominal is not known here. Unit
    // case matters: MHz is read, mhz is not.
    const struct {
        Quantity quantity;
        const char* text;
        bool tolerance;
        std::optional<Ratio> value; // none: an error
        bool percentOfNominal = false;
    } cases[] = {
        {Quantity::Time, "19.8 ms", false, Ratio(99000)},
        {Quantity::Time, "20ms", false, Ratio(100000)},
        {Quantity::Time, "1 s", false, Ratio(5000000)},
        {Quantity::Time, "50 us", false, Ratio(250)},
        {Quantity::Time, "50 µs", false, Ratio(250)},
        {Quantity::Time, "100 ns", false, Ratio(1, 2)},
        {Quantity::Time, "0.1 us", false, Ratio(1, 2)},
        {Quantity::Time, ".5 us", false, Ratio(5, 2)},
        {Quantity::Time, "20", false, std::nullopt},
        {Quantity::Time, "20 Hz", false, std::nullopt},
        {Quantity::Time, "-1 ms", false, std::nullopt},
        {Quantity::Time, "ms", false, std::nullopt},
        {Quantity::Time, "1.2.3 ms", false, std::nullopt},
        {Quantity::Time, "1234567890123456789 ms", false, std::nullopt},
        {Quantity::Time, "2 %", true, Ratio(2), true},
        {Quantity::Time, "2 %", false, std::nullopt},
        {Quantity::Frequency, "50 Hz", false, Ratio(50)},
        {Quantity::Frequency, "1.5 kHz", false, Ratio(1500)},
        {Quantity::Frequency, "2 MHz", false, Ratio(2000000)},
        {Quantity::Frequency, "2 mhz", false, std::nullopt},
        {Quantity::Percent, "45.5 %", false, Ratio(91, 2)},
        {Quantity::Percent, "45", false, std::nullopt},
        {Quantity::Count, "10", false, Ratio(10)},
        {Quantity::Count, "10.5", false, std::nullopt},
        {Quantity::Count, "10 ms", false, std::nullopt},
    };
    for (const auto& c : cases) {
        const rules::ParsedAmount parsed = rules::amountFromText(c.quantity, c.text, c.tolerance);
        EXPECT_EQ(parsed.value, c.value) << c.text;
        // Exactly one of value and error is filled, so callers may test either.
        EXPECT_EQ(parsed.value.has_value(), parsed.error.empty()) << c.text << ": " << parsed.error;
        EXPECT_EQ(parsed.percentOfNominal, c.percentOfNominal) << c.text;
    }
}

} // namespace
