/*
 * Turns the two typed trim entries into limits in microseconds, or into the message to show. Each
 * entry goes through entryUs, which parses, checks the range and converts; the first failure ends
 * the work with the limits empty and the error filled in.
 */
#include "capture/trim_entry.h"

#include "text/integers.h"

namespace capture {

namespace {

// The entries' labels as the dialog shows them, without the trailing " : ".
constexpr const char* kStartLabel = "Eliminar mS al inicio";
constexpr const char* kEndLabel = "Eliminar mS al final";

// Milliseconds to microseconds, or the error the dialog shows for this entry.
std::optional<std::int32_t> entryUs(const std::string& entry, const char* label,
                                    std::string& error) {
    const std::optional<std::int32_t> ms = text::typedInteger(entry);
    if (!ms) {
        error = "'" + entry + "' is not a valid integer value";
        return std::nullopt;
    }
    // Must come before the multiplication: 2147483 times 1000 is 2147483000 and fits 32 bits,
    // while 2147484 times 1000 would overflow.
    if (*ms > kTrimEntryLimitMs || *ms < -kTrimEntryLimitMs) {
        error = std::string(label) + ": '" + entry + "' está fuera del rango admitido, de " +
                std::to_string(-kTrimEntryLimitMs) + " a " + std::to_string(kTrimEntryLimitMs) +
                " mS.";
        return std::nullopt;
    }
    return *ms * 1000;
}

} // namespace

TrimEntries trimLimitsFromEntries(const std::string& startText, const std::string& endText,
                                  bool adjustOrigin) {
    TrimEntries result;
    // entryUs writes straight into result.error, so returning the result as it stands is enough on
    // failure.
    const std::optional<std::int32_t> start = entryUs(startText, kStartLabel, result.error);
    if (!start) {
        return result;
    }
    const std::optional<std::int32_t> end = entryUs(endText, kEndLabel, result.error);
    if (!end) {
        return result;
    }
    result.limits = TrimLimits{*start, *end, adjustOrigin};
    return result;
}

// Both numbers are shown in microseconds, so an entry of 5 ms reads as 5000.
std::string trimConfirmationText(const TrimLimits& limits) {
    return "Recortando " + std::to_string(limits.startUs) + " uS por el inicio y " +
           std::to_string(limits.endUs) + " por el final";
}

} // namespace capture
