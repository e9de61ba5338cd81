#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The integer grammars of the program's texts, one function each, named after the text that
// uses it. None skips more than it says; a text outside its grammar, or a value outside its
// range, has no value.
namespace text {

// A number field of the probe's replies: an optional "+" or "-", then decimal digits only,
// within 32 bits.
std::optional<std::int32_t> replyInteger(std::string_view text);

// A count of the capture file: an optional "-", then decimal digits only, within 32 bits.
std::optional<std::int32_t> captureFileInteger(std::string_view text);

// A value of the settings file: blanks (space, tab, CR) at either end are ignored; an optional
// sign; then hexadecimal digits after "$", or after "0x"/"0X" when more follows, or else
// decimal digits. Hexadecimal spells the 32-bit pattern ("$FFFFFFFF" is -1, "-$1" too); decimal
// stays within 32 bits.
std::optional<std::int32_t> settingsInteger(std::string_view text);

// What the operator types in an entry (the trim dialog's milliseconds): leading spaces, an
// optional sign, then hexadecimal digits after "$", "0x", "0X", "x" or "X", or else decimal
// digits; nothing may follow, not even a blank. Hexadecimal spells the 32-bit pattern as in
// settingsInteger.
std::optional<std::int32_t> typedInteger(std::string_view text);

// A number of a mark (its tick in the capture file, the whole microseconds of --mark): an
// optional "-", then decimal digits only, within 64 bits.
std::optional<std::int64_t> markInteger(std::string_view text);

// A number argument of the command-line tool: decimal digits only, no sign, within [low, high].
std::optional<int> argumentInteger(std::string_view text, int low, int high);

// Digits of base 10 or 16 (either case) only, no sign and no prefix, within 64 bits: the
// numbers of the system's own tables (/proc/locks).
std::optional<std::uint64_t> unsignedInteger(std::string_view text, int base);

} // namespace text
