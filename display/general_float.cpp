/*
 * Turns a double into short text. One snprintf call yields the rounded digits and the exponent,
 * from which the plain or exponent layout is then built by hand.
 */
#include "display/general_float.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace display {

namespace {
constexpr int kPrecision = 15;
} // namespace

std::string formatGeneralFloat(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "INF" : "-INF";
    }
    if (value == 0) {
        return "0";
    }
    // Round to 15 significant digits once; the rest is layout of those digits.
    char buffer[64];
    // The precision counts digits after the point, hence one less than 15. 1234.5 ends up as
    // digits "12345" with exponent 3 once the zeros are stripped.
    std::snprintf(buffer, sizeof buffer, "%.*e", kPrecision - 1, std::fabs(value));
    const std::string_view text(buffer);
    const std::size_t ePos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePos)) {
        if (c != '.') {
            digits += c;
        }
    }
    const int exponent = std::atoi(buffer + ePos + 1);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string out = value < 0 ? "-" : "";
    // The exponent is the one after rounding, so 999999999999999.9 becomes "1E15".
    if (exponent >= kPrecision || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        // 0.00015 has digits "15" and exponent -4, so three zeros go in between.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto intDigits = static_cast<std::size_t>(exponent) + 1;
    // Puts back zeros stripped above: 35000 has digits "35" and five integer places, so three are
    // added.
    if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, intDigits);
        out += '.';
        out += digits.substr(intDigits);
    }
    return out;
}

} // namespace display
