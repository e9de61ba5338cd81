// Probe text made visible: valid UTF-8 without a single control character, printable text
// unchanged, and every other byte spelled out.
#include "fuzz/fuzz_check.h"
#include "text/cp1252.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The code points of UTF-8 text; false when it is not valid UTF-8.
bool decode(const std::string& text, std::u32string& out) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t length = b < 0x80             ? 1
                                   : (b & 0xE0) == 0xC0 ? 2
                                   : (b & 0xF0) == 0xE0 ? 3
                                                        : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1Fu) : (b & 0x0Fu);
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (c & 0x3Fu);
        }
        out += cp;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string shown = text::cp1252ToVisibleText(bytes);
    std::u32string codePoints;
    FUZZ_CHECK(decode(shown, codePoints));
    std::size_t escapes = 0;
    for (const char32_t cp : codePoints) {
        FUZZ_CHECK(cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp <= 0x9F));
        escapes += cp == U'\\';
    }
    // Each byte is either itself or one "\xNN".
    const std::string plain = text::cp1252ToUtf8(bytes);
    std::size_t controls = 0;
    std::u32string plainPoints;
    FUZZ_CHECK(decode(plain, plainPoints));
    for (const char32_t cp : plainPoints) {
        controls += cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F);
    }
    FUZZ_CHECK(codePoints.size() == plainPoints.size() + 3 * controls);
    if (controls == 0) {
        FUZZ_CHECK(shown == plain);
    }
    FUZZ_CHECK(escapes >= controls);
    return 0;
}
