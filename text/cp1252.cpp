/*
 * Converts text between Windows code page 1252 and UTF-8. A byte goes through its Unicode code
 * point on the way out, and a decoded code point is looked up in the same table on the way back,
 * so kHigh serves both directions. A second output form writes control bytes as visible hex
 * escapes. No input is rejected: what cannot be expressed in the code page becomes "?".
 */
#include "text/cp1252.h"

#include <array>
#include <cstdint>

namespace text {

namespace {

// Code points of 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A byte without a character keeps its own value, so 0x81 gives U+0081, while 0x80 gives U+20AC.
char32_t toCodePoint(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) {
        const char32_t cp = kHigh[b - 0x80];
        return cp != 0 ? cp : b;
    }
    return b;
}

// Three bytes are enough, because the code points passed in come from toCodePoint and the largest
// is U+2122.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A code point of 0 returns in the first branch, so it never matches the empty places of the
// table, which are also 0.
char fromCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

} // namespace

std::string cp1252ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would turn negative and
        // miss the table.
        appendUtf8(out, toCodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string cp1252ToVisibleText(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Tab and line breaks count as controls too, so a line feed comes out as the four
        // characters \x0A and the result stays on one line.
        const bool control =
            b < 0x20 || b == 0x7F || (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] == 0);
        if (control) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        } else {
            appendUtf8(out, toCodePoint(b));
        }
    }
    return out;
}

std::string utf8ToCp1252(const std::string& utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        std::size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            len = 4;
        } else {
            // A byte that cannot start a character costs one "?" and one step, and decoding
            // resumes at the next byte.
            out += '?';
            ++i;
            continue;
        }
        // A character cut off by the end of the text gives a single "?", and the check keeps the
        // loop below inside the string.
        if (i + len > utf8.size()) {
            out += '?';
            break;
        }
        for (std::size_t k = 1; k < len; ++k) {
            // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, which
            // becomes the single byte 0x80.
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out += fromCodePoint(cp);
        i += len;
    }
    return out;
}

} // namespace text
