#pragma once

#include "rules/ratio.h"
#include "rules/rule.h"

#include <optional>
#include <string>
#include <string_view>

// The amounts of a rules file: "19.8 ms", "50 kHz", "45 %", "10".
namespace rules {

struct ParsedAmount {
    std::optional<Ratio> value;    // in the quantity's own count (ticks, Hz, percent, edges)
    bool percentOfNominal = false; // a tolerance written "2 %": a share of the nominal value
    std::string error;             // Spanish, when value is none
};

// A decimal number (no sign, at most 18 digits, "." as the point), optional blanks, then a unit
// of the quantity: s, ms, us, µs, ns for times; Hz, kHz, MHz for frequencies; % for duty
// cycles; none for edges, which take whole numbers only. tolerance: "%" is also taken, as a
// share of the nominal value, whatever the quantity.
ParsedAmount amountFromText(Quantity quantity, std::string_view text, bool tolerance = false);

// The units a quantity takes, for messages: "s, ms, us, µs o ns".
std::string unitsText(Quantity quantity);

} // namespace rules
