/*
 * Formats numbers in two ways: by fixed decimals through rounded integers, for durations and
 * percentages, and by significant digits through std::to_chars, for frequencies and small spreads.
 * Neither way consults the locale. Where a unit must be chosen, the rounded value decides, so
 * rounding cannot leave 1000 of a smaller unit.
 */
#include "reports/time_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace reports {

namespace {

// value / 10^decimals in decimal, without trailing zeros or a bare point.
std::string scaled(std::int64_t value, int decimals) {
    std::int64_t unit = 1;
    for (int i = 0; i < decimals; ++i) {
        unit *= 10;
    }
    const std::int64_t magnitude = value < 0 ? -value : value;
    std::string text = (value < 0 ? "-" : "") + std::to_string(magnitude / unit);
    std::string fraction = std::to_string(magnitude % unit);
    // Restores the zeros the integer remainder lost: 1005 with 3 decimals leaves "5", which
    // becomes "005" and gives "1.005".
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (!fraction.empty()) {
        text += '.' + fraction;
    }
    return text;
}

// Locale-free, unlike printf: a program whose locale writes "," must still write "100.5 Hz".
// A small value never with an exponent: a spread of frequencies reads "0.00008632", not
// "8.632e-05".
std::string significant(double value, int digits) {
    char buffer[400];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    // Zero is written without an exponent, so it never reaches the logarithm below.
    if (std::fabs(value) < 1 && std::find(buffer, result.ptr, 'e') != result.ptr) {
        // Counts the decimals that keep the wanted digits: for 0.00008632 and 4 digits the floor
        // of the logarithm is -5, giving 3 + 5 = 8 decimals.
        const int decimals =
            digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                               std::max(decimals, 0));
        // Fixed format keeps trailing zeros that the general one drops: 0.00005 to 2 digits
        // arrives as "0.000050".
        std::string text(buffer, result.ptr);
        if (text.find('.') != std::string::npos) {
            while (text.back() == '0') {
                text.pop_back();
            }
            if (text.back() == '.') {
                text.pop_back();
            }
        }
        return text;
    }
    return std::string(buffer, result.ptr);
}

} // namespace

std::string durationText(double us) {
    const std::int64_t tenths = std::llround(us * 10);
    if (std::llabs(tenths) < 10000) {
        return scaled(tenths, 1) + " µs";
    }
    // Rounds again from us, not from the tenths, to avoid rounding twice. 999999.6 becomes 1000000
    // here and so reads "1 s".
    const std::int64_t whole = std::llround(us);
    if (std::llabs(whole) < 1000000) {
        return scaled(whole, 3) + " ms";
    }
    return scaled(whole, 6) + " s";
}

std::string frequencyText(double hz) {
    constexpr int kDigits = 4;
    const std::string text = significant(hz, kDigits);
    // Reads the rounded text back to pick the unit: 999960 gives "1e+06", which parses as a
    // million and yields "1 MHz" instead of 1000 kHz.
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    if (std::fabs(rounded) >= 1e6) {
        return significant(hz / 1e6, kDigits) + " MHz";
    }
    if (std::fabs(rounded) >= 1e3) {
        return significant(hz / 1e3, kDigits) + " kHz";
    }
    return text + " Hz";
}

std::string percentText(double percent) {
    return scaled(std::llround(percent * 10), 1) + " %";
}

std::string spreadPercentText(double percent) {
    if (std::fabs(percent) >= 1 || percent == 0) {
        return percentText(percent);
    }
    return significant(percent, 2) + " %";
}

} // namespace reports
