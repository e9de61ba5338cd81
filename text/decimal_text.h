#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Decimal numbers with one decimal place, held exactly as whole tenths: microseconds typed on
// the command line, and times of 0.2 us ticks written without rounding.
namespace text {

// The largest magnitude read, so that sums and doublings of what is read stay within 64 bits.
inline constexpr std::int64_t kMaxTenths = 1'000'000'000'000'000'000;

// An optional "-", digits, then optionally "." and one digit: "20" is 200 tenths, "0.2" is 2,
// "-1.5" is -15. Anything else (blanks, "+", ".5", "1.", two decimals, a magnitude past
// kMaxTenths) has no value.
std::optional<std::int64_t> tenthsFromText(std::string_view text);

// The number of tenths in decimal, "." as the decimal point and no trailing ".0": 2 is "0.2",
// 200 is "20", -15 is "-1.5".
std::string tenthsText(std::int64_t tenths);

} // namespace text
