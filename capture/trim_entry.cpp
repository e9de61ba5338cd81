#include "capture/trim_entry.h"

#include <charconv>
#include <limits>

namespace capture {

namespace {

// The entries' labels as the dialog shows them, without the trailing " : ".
constexpr const char* kStartLabel = "Eliminar mS al inicio";
constexpr const char* kEndLabel = "Eliminar mS al final";

// Milliseconds to microseconds, or the error the dialog shows for this entry.
std::optional<std::int32_t> entryUs(const std::string& text, const char* label,
                                    std::string& error) {
    const std::optional<std::int32_t> ms = parseWholeNumber(text);
    if (!ms) {
        error = "'" + text + "' is not a valid integer value";
        return std::nullopt;
    }
    if (*ms > kTrimEntryLimitMs || *ms < -kTrimEntryLimitMs) {
        error = std::string(label) + ": '" + text + "' está fuera del rango admitido, de " +
                std::to_string(-kTrimEntryLimitMs) + " a " + std::to_string(kTrimEntryLimitMs) +
                " mS.";
        return std::nullopt;
    }
    return *ms * 1000;
}

} // namespace

std::optional<std::int32_t> parseWholeNumber(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) {
        return std::nullopt;
    }
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Unsigned, so that a second sign is refused rather than read.
    std::uint64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + i, end, value, base);
    if (error != std::errc{} || stop != end || i == text.size()) {
        return std::nullopt;
    }
    if (base == 16) {
        // Hexadecimal spells the 32-bit pattern: $FFFFFFFF is -1.
        if (value > 0xFFFFFFFFu) {
            return std::nullopt;
        }
        const auto bits = static_cast<std::uint32_t>(value);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    const std::uint64_t limit = std::uint64_t{std::numeric_limits<std::int32_t>::max()} + negative;
    if (value > limit) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? 0u - static_cast<std::uint32_t>(value)
                                              : static_cast<std::uint32_t>(value));
}

TrimEntries trimLimitsFromEntries(const std::string& startText, const std::string& endText,
                                  bool adjustOrigin) {
    TrimEntries result;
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

std::string trimConfirmationText(const TrimLimits& limits) {
    return "Recortando " + std::to_string(limits.startUs) + " uS por el inicio y " +
           std::to_string(limits.endUs) + " por el final";
}

} // namespace capture
