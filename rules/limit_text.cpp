/*
 * Reads an amount such as "19.8 ms" into an exact fraction of the quantity's own count.
 * amountFromText trims blanks and refuses signs, decimalAt reads the number and leaves its
 * position at the rest, and amountInUnit scales the number by the matching row of kUnits. A
 * failure at any of these steps gives a result with a Spanish error and no value. unitsText lists
 * the units from the same table, so the messages follow what the parser accepts.
 */
#include "rules/limit_text.h"

#include <array>
#include <cstdint>
#include <vector>

namespace rules {

namespace {

// The factor is a fraction because a nanosecond is less than a tick: 300 ns times 1/200 is 3/2
// ticks. Rows of one quantity are listed in messages in table order.
struct Unit {
    Quantity quantity;
    std::string_view name;
    std::int64_t numerator; // the quantity's count in one unit, as a fraction
    std::int64_t denominator;
};

// Times count in ticks of 0.2 µs.
constexpr std::array<Unit, 9> kUnits{{
    {Quantity::Time, "s", 5'000'000, 1},
    {Quantity::Time, "ms", 5'000, 1},
    {Quantity::Time, "us", 5, 1},
    {Quantity::Time, "µs", 5, 1},
    {Quantity::Time, "ns", 1, 200},
    {Quantity::Frequency, "Hz", 1, 1},
    {Quantity::Frequency, "kHz", 1'000, 1},
    {Quantity::Frequency, "MHz", 1'000'000, 1},
    {Quantity::Percent, "%", 1, 1},
}};

// Eighteen digits stay below 10^18 and the scale reaches at most 10^18; both fit in 64 bits, so
// the loop in decimalAt cannot overflow.
constexpr int kMaxDigits = 18;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number at the start of text, exact; at tells where it ends.
std::optional<Ratio> decimalAt(std::string_view text, std::size_t& at) {
    // The digits are gathered as one whole number and scale counts the decimals: "19.8" gives 198
    // over 10, reduced to 99/5.
    std::int64_t digits = 0;
    std::int64_t scale = 1;
    int count = 0;
    bool point = false;
    bool any = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        // A second point ends the number and is left to the unit, so "1.2.3" fails there with ".3"
        // as an unknown unit.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!isDigit(c)) {
            break;
        }
        any = true;
        // Zeros after the point do count, since they change the scale: "0.05" uses two digits, 5
        // over 100.
        if (digits == 0 && c == '0' && !point) {
            continue; // leading zeros take no room
        }
        if (++count > kMaxDigits) {
            return std::nullopt;
        }
        digits = digits * 10 + (c - '0');
        if (point) {
            scale *= 10;
        }
    }
    // count cannot tell this, as "0" leaves it at 0 and is still a number, while "." is not.
    if (!any) {
        return std::nullopt;
    }
    return Ratio(digits, scale);
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

} // namespace

std::string unitsText(Quantity quantity) {
    std::vector<std::string_view> names;
    for (const Unit& unit : kUnits) {
        if (unit.quantity == quantity) {
            names.push_back(unit.name);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined with " o " and those before it with commas; a single name stands
        // alone, and a quantity without units gives an empty text.
        text += (i == 0 ? "" : (i + 1 == names.size() ? " o " : ", ")) + std::string(names[i]);
    }
    return text;
}

namespace {

// An amount read as number followed by unitName, the unit the quantity takes (a count none, a
// tolerance also "%").
ParsedAmount amountInUnit(Quantity quantity, const Ratio& number, std::string_view text,
                          std::string_view unitName, bool tolerance) {
    ParsedAmount parsed;
    if (quantity == Quantity::Count && unitName.empty()) {
        // The number arrives in lowest terms, so "10.0" passes as 10/1 and "2.5" is refused as
        // 5/2.
        if (number.denominator() != 1) {
            parsed.error = "los flancos se cuentan con un número entero, no " + quoted(text);
            return parsed;
        }
        parsed.value = number;
        return parsed;
    }
    // Tested before the table so that "%" on a duty cycle's tolerance means a share too: "2 %" of
    // a nominal 50 is 1 point, not 2. The value stays 2 and the caller must apply the share.
    if (tolerance && unitName == "%") {
        parsed.value = number;
        parsed.percentOfNominal = true;
        return parsed;
    }
    for (const Unit& unit : kUnits) {
        if (unit.quantity == quantity && unit.name == unitName) {
            // For "19.8 ms", 99/5 times 5000 gives 99000 ticks. The product is none when the
            // result does not fit in 64-bit terms.
            parsed.value = Ratio::product(number, Ratio(unit.numerator, unit.denominator));
            if (!parsed.value) {
                parsed.error = "el valor " + quoted(text) + " es demasiado grande";
            }
            return parsed;
        }
    }
    // A count without a unit has already returned, so an empty name here means that a unit is
    // required.
    if (unitName.empty()) {
        parsed.error = "a " + quoted(text) + " le falta la unidad: " + unitsText(quantity);
    } else if (quantity == Quantity::Count) {
        parsed.error = "unidad desconocida " + quoted(unitName) +
                       ": los flancos se cuentan con un número entero, sin unidad";
    } else {
        parsed.error = "unidad desconocida " + quoted(unitName) + ": " + unitsText(quantity) +
                       (tolerance ? ", o %" : "");
    }
    return parsed;
}

} // namespace

ParsedAmount amountFromText(Quantity quantity, std::string_view text, bool tolerance) {
    ParsedAmount parsed;
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        parsed.error = "el valor " + quoted(text) + " no lleva signo: los límites son positivos";
        return parsed;
    }
    const std::optional<Ratio> number = decimalAt(text, at);
    if (!number) {
        parsed.error = quoted(text) + " no es un número de hasta " + std::to_string(kMaxDigits) +
                       " cifras seguido de su unidad";
        return parsed;
    }
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
    // Whatever follows the number is the unit, with or without a blank between them. Just spaces
    // are trimmed, and the name must then match the table exactly, case included.
    std::string_view unitName = text.substr(at);
    while (!unitName.empty() && unitName.back() == ' ') {
        unitName.remove_suffix(1);
    }
    return amountInUnit(quantity, *number, text, unitName, tolerance);
}

} // namespace rules
