#pragma once

#include "capture/trim.h"

#include <cstdint>
#include <optional>
#include <string>

// The trim dialog's two entries, typed in milliseconds, as limits in microseconds.
namespace capture {

// The largest entry, in milliseconds either side of 0, whose microseconds fit 32 bits.
inline constexpr std::int32_t kTrimEntryLimitMs = 2147483;

struct TrimEntries {
    std::optional<TrimLimits> limits;
    std::string error; // UTF-8, set when limits is not
};

// Converts the start entry, then the end entry (not examined when the start one fails), each
// read as text::typedInteger and times 1000. Not an integer: "'<text>' is not a valid integer
// value"; outside ±kTrimEntryLimitMs: a message naming the entry and its range. Texts in and
// out are UTF-8.
TrimEntries trimLimitsFromEntries(const std::string& startText, const std::string& endText,
                                  bool adjustOrigin);

// "Recortando <start> uS por el inicio y <end> por el final".
std::string trimConfirmationText(const TrimLimits& limits);

} // namespace capture
