/*
 * Converts between decimal text and whole tenths in integer arithmetic, so nothing is rounded.
 * Reading takes off the sign, splits at the point and builds the value digit by digit; writing
 * splits the magnitude back into units and a tenth. Neither direction keeps state.
 */
#include "text/decimal_text.h"

namespace text {

std::optional<std::int64_t> tenthsFromText(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // A lone "-" stops here, and so does "1.2.3", whose fraction would be the three characters
    // "2.3".
    if (whole.empty() || (point != std::string_view::npos && fraction.size() != 1)) {
        return std::nullopt;
    }
    std::int64_t tenths = 0;
    for (const char c : whole) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        tenths = tenths * 10 + (c - '0');
        // Checked after every digit, so the next step reaches at most 10^18 + 9, within 64 bits.
        if (tenths > kMaxTenths / 10) {
            return std::nullopt;
        }
    }
    tenths *= 10;
    if (!fraction.empty()) {
        if (fraction.front() < '0' || fraction.front() > '9') {
            return std::nullopt;
        }
        tenths += fraction.front() - '0';
    }
    // A whole part of 10^17 passes the loop, so "100000000000000000.1" is caught only here.
    if (tenths > kMaxTenths) {
        return std::nullopt;
    }
    return negative ? -tenths : tenths;
}

std::string tenthsText(std::int64_t tenths) {
    // In unsigned arithmetic, so that the most negative value has a magnitude too.
    const std::uint64_t magnitude =
        tenths < 0 ? 0 - static_cast<std::uint64_t>(tenths) : static_cast<std::uint64_t>(tenths);
    std::string text = (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10);
    if (magnitude % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + magnitude % 10);
    }
    return text;
}

} // namespace text
