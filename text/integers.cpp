/*
 * Reads integers under several grammars that differ in sign, base, blanks and range, and gives no
 * value instead of a partial one. Most readers take off a sign with takeSign and end in
 * digitsValue, which checks each digit and the limit as it goes. The signed 32-bit forms then
 * apply the sign to the unsigned result. markInteger relies on std::from_chars instead.
 */
#include "text/integers.h"

#include "text/words.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace text {

namespace {

constexpr std::uint64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::uint64_t kPatternMax = std::numeric_limits<std::uint32_t>::max();

int digitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Above 16, the largest base these digits can spell, so a character that is no digit fails the
    // same test as a digit too big for the base.
    return 99;
}

// Digits of base only, at least one, as a value no larger than limit.
std::optional<std::uint64_t> digitsValue(std::string_view digits, int base, std::uint64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = digitValue(c);
        if (digit >= base) {
            return std::nullopt;
        }
        // value * base + digit > limit, asked without overflowing.
        const auto b = static_cast<std::uint64_t>(base);
        // The limit must be at least as large as any digit, or the subtraction would wrap. With
        // limit 2147483647 and value 214748364, a next digit 7 passes, as 2147483640 / 10 is
        // 214748364, while 8 gives 214748363 and is refused.
        if (value > (limit - static_cast<std::uint64_t>(digit)) / b) {
            return std::nullopt;
        }
        value = value * b + static_cast<std::uint64_t>(digit);
    }
    return value;
}

struct Signed {
    bool negative = false;
    std::string_view magnitude;
};

// The sign in front of text, when it is one of those allowed.
Signed takeSign(std::string_view text, bool plusAllowed) {
    if (!text.empty() && (text.front() == '-' || (plusAllowed && text.front() == '+'))) {
        return {text.front() == '-', text.substr(1)};
    }
    return {false, text};
}

// Decimal digits within 32 bits, -2147483648 included.
std::optional<std::int32_t> signedDecimal(const Signed& s) {
    const std::optional<std::uint64_t> value =
        digitsValue(s.magnitude, 10, kInt32Max + (s.negative ? 1 : 0));
    if (!value) {
        return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(*value);
    // Negated while unsigned, because 2147483648 has no positive int32_t to negate; its pattern
    // wraps to itself and reads as -2147483648.
    return static_cast<std::int32_t>(s.negative ? 0u - bits : bits);
}

// Hexadecimal digits that spell a 32-bit pattern, negated as a pattern after a "-".
std::optional<std::int32_t> hexadecimalPattern(bool negative, std::string_view digits) {
    const std::optional<std::uint64_t> value = digitsValue(digits, 16, kPatternMax);
    if (!value) {
        return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(*value);
    // FFFFFFFF reads as -1, and with a "-" in front as 1.
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

// Hexadecimal after "$" or "0x"/"0X" (or a bare "x"/"X" when bareX), else decimal.
std::optional<std::int32_t> decimalOrHexadecimal(const Signed& s, bool bareX) {
    const std::string_view m = s.magnitude;
    if (!m.empty() && (m.front() == '$' || (bareX && (m.front() == 'x' || m.front() == 'X')))) {
        return hexadecimalPattern(s.negative, m.substr(1));
    }
    if (m.size() >= 2 && m[0] == '0' && (m[1] == 'x' || m[1] == 'X')) {
        return hexadecimalPattern(s.negative, m.substr(2));
    }
    return signedDecimal(s);
}

} // namespace

std::optional<std::int32_t> replyInteger(std::string_view text) {
    return signedDecimal(takeSign(text, true));
}

std::optional<std::int32_t> captureFileInteger(std::string_view text) {
    return signedDecimal(takeSign(text, false));
}

std::optional<std::int64_t> markInteger(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars stops at the first character it cannot use, so the end must be compared too,
    // or "12a" would read as 12. It takes a "-" but no "+".
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> settingsInteger(std::string_view text) {
    return decimalOrHexadecimal(takeSign(trimmedBy(text, isBlank), true), false);
}

std::optional<std::int32_t> typedInteger(std::string_view text) {
    // Text of spaces alone finds nothing, and substr would throw on npos; the size gives empty
    // text, hence no value. Trailing spaces are not skipped and make the number invalid.
    const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
    return decimalOrHexadecimal(takeSign(text.substr(first), true), true);
}

std::optional<int> argumentInteger(std::string_view text, int low, int high) {
    const std::optional<std::uint64_t> value =
        digitsValue(text, 10, static_cast<std::uint64_t>(std::numeric_limits<int>::max()));
    // The casts lose nothing because digitsValue has already capped the value at the largest int.
    // No sign is accepted, so a negative low excludes nothing.
    if (!value || static_cast<int>(*value) < low || static_cast<int>(*value) > high) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<std::uint64_t> unsignedInteger(std::string_view text, int base) {
    // No prefix is skipped: in base 16 "1F" is 31, but "0x1F" fails at the "x".
    return digitsValue(text, base, std::numeric_limits<std::uint64_t>::max());
}

} // namespace text
