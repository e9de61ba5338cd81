#pragma once

#include <compare>
#include <cstdint>
#include <optional>

// Exact fractions for the limits of timing rules and the figures judged against them: a limit
// written "19.8 ms" or "2 %" of a nominal, and a frequency of 1 / period, compare without
// rounding, so a figure exactly at a limit is within it.
namespace rules {

class Ratio {
public:
    constexpr Ratio() = default;
    // denominator > 0; kept in lowest terms.
    explicit Ratio(std::int64_t numerator, std::int64_t denominator = 1);

    // The same value without reducing it, for figures that are only compared and written: a
    // frequency of every period of a capture need not pay for a greatest common divisor.
    [[nodiscard]] static Ratio unreduced(std::int64_t numerator, std::int64_t denominator);

    // Terms as kept: in lowest terms unless made unreduced.
    [[nodiscard]] std::int64_t numerator() const { return m_numerator; }
    [[nodiscard]] std::int64_t denominator() const { return m_denominator; }
    [[nodiscard]] double toDouble() const;
    // The largest integer at or below it, the smallest at or above it.
    [[nodiscard]] std::int64_t floor() const;
    [[nodiscard]] std::int64_t ceil() const;

    // None when the exact result does not fit 64-bit terms.
    [[nodiscard]] static std::optional<Ratio> product(Ratio a, Ratio b);
    [[nodiscard]] static std::optional<Ratio> sum(Ratio a, Ratio b);
    [[nodiscard]] static std::optional<Ratio> difference(Ratio a, Ratio b);

    friend std::strong_ordering operator<=>(const Ratio& a, const Ratio& b);
    // Equal values, in any terms.
    friend bool operator==(const Ratio& a, const Ratio& b) { return (a <=> b) == 0; }

private:
    std::int64_t m_numerator = 0;
    std::int64_t m_denominator = 1;
};

} // namespace rules
