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
    friend bool operator==(const Ratio& a, const Ratio& b) = default;

private:
    std::int64_t m_numerator = 0;
    std::int64_t m_denominator = 1;
};

} // namespace rules
