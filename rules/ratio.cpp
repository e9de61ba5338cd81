/*
 * Keeps fractions exact by working in 128 bits and storing 64-bit terms. Products and sums are
 * formed wide and handed to narrowed, which reduces them and gives none if they still do not fit.
 * Comparison multiplies crosswise and needs no reduction, so reduced and unreduced values can be
 * mixed. All of it relies on denominators above zero.
 */
#include "rules/ratio.h"

#include <numeric>

namespace rules {

namespace {

// Products of two 64-bit terms, for comparing by cross-multiplication without overflow.
__extension__ using Wide = __int128;

// A fraction from wide terms (denominator > 0) in lowest terms, when it fits 64 bits.
std::optional<Ratio> narrowed(Wide numerator, Wide denominator) {
    // Euclid's algorithm on the magnitudes: 6/4 goes through (4, 2) to (2, 0), and dividing by 2
    // leaves 3/2. The size is checked after reducing, so large terms that cancel are still
    // accepted.
    Wide a = numerator < 0 ? -numerator : numerator;
    Wide b = denominator;
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    const Wide divisor = a == 0 ? 1 : a;
    numerator /= divisor;
    denominator /= divisor;
    constexpr Wide kMax = INT64_MAX;
    // The lowest 64-bit integer is refused as well, so a numerator returned from here can be
    // negated, as difference does.
    if (numerator > kMax || numerator < -kMax || denominator > kMax) {
        return std::nullopt;
    }
    return Ratio(static_cast<std::int64_t>(numerator), static_cast<std::int64_t>(denominator));
}

} // namespace

Ratio::Ratio(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 1) {
        m_numerator = numerator; // whole ticks and counts, the most common, need no reduction
        return;
    }
    const std::int64_t divisor = std::gcd(numerator, denominator);
    // Zero over anything becomes 0/1. The divisor is 0 just when both terms are, and the test
    // avoids dividing by it.
    m_numerator = divisor == 0 ? 0 : numerator / divisor;
    m_denominator = divisor == 0 ? 1 : denominator / divisor;
}

// The denominator must be above zero here too. A whole value may keep another denominator,
// 3000/100 for 30, so denominator() == 1 is no test for whole numbers on such a Ratio.
Ratio Ratio::unreduced(std::int64_t numerator, std::int64_t denominator) {
    Ratio value;
    value.m_numerator = numerator;
    value.m_denominator = denominator;
    return value;
}

double Ratio::toDouble() const {
    return static_cast<double>(m_numerator) / static_cast<double>(m_denominator);
}

std::int64_t Ratio::floor() const {
    const std::int64_t q = m_numerator / m_denominator;
    // Integer division drops the fraction towards zero, so negatives need the step down: -7/2
    // gives -3 and the floor is -4.
    return (m_numerator % m_denominator != 0 && m_numerator < 0) ? q - 1 : q;
}

std::int64_t Ratio::ceil() const {
    const std::int64_t q = m_numerator / m_denominator;
    // Here the positives need the step: 7/2 gives 3 and becomes 4, while -7/2 already gives -3.
    return (m_numerator % m_denominator != 0 && m_numerator > 0) ? q + 1 : q;
}

std::optional<Ratio> Ratio::product(Ratio a, Ratio b) {
    return narrowed(Wide{a.m_numerator} * b.m_numerator, Wide{a.m_denominator} * b.m_denominator);
}

std::optional<Ratio> Ratio::sum(Ratio a, Ratio b) {
    // Terms below 2^63 keep every product below 2^126 and the sum within 128 bits.
    return narrowed(Wide{a.m_numerator} * b.m_denominator + Wide{b.m_numerator} * a.m_denominator,
                    Wide{a.m_denominator} * b.m_denominator);
}

std::optional<Ratio> Ratio::difference(Ratio a, Ratio b) {
    return sum(a, Ratio(-b.m_numerator, b.m_denominator));
}

std::strong_ordering operator<=>(const Ratio& a, const Ratio& b) {
    // Multiplying crosswise keeps the order because both denominators are positive; 1/3 and 2/6
    // both give 6 and are equal.
    const Wide left = Wide{a.m_numerator} * b.m_denominator;
    const Wide right = Wide{b.m_numerator} * a.m_denominator;
    return left < right
               ? std::strong_ordering::less
               : (left > right ? std::strong_ordering::greater : std::strong_ordering::equal);
}

} // namespace rules
