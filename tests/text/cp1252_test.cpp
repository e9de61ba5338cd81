#include "text/cp1252.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace text;

TEST(Cp1252, RoundTripsTheProgramsAccentedLetters) {
    const std::string utf8 = "¿Enviar? ¡Enviado! Versión Nº señal €";
    const std::string bytes = utf8ToCp1252(utf8);
    EXPECT_EQ(bytes.size(), std::string("¿Enviar? ¡Enviado! Versión Nº señal €").size() - 7);
    EXPECT_EQ(static_cast<unsigned char>(bytes[bytes.size() - 1]), 0x80);
    EXPECT_EQ(cp1252ToUtf8(bytes), utf8);
    EXPECT_EQ(utf8ToCp1252("\xE2\x88\x9E"), "?"); // no infinity sign in the code page
}

TEST(Cp1252, VisibleTextEscapesEveryControlByteAndPassesPrintableText) {
    struct Case {
        std::string bytes;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"V1.2 (c)", "V1.2 (c)"},
        {std::string("A\0B", 3), "A\\x00B"},
        {"\x1b[2J\x07", "\\x1B[2J\\x07"},
        {"\r\n\t", "\\x0D\\x0A\\x09"},
        {"\x7f\x1f", "\\x7F\\x1F"},
        // The code page's letters and signs above 127 show as themselves; the five codes it
        // leaves undefined are escaped.
        {"\xe1\xf1\x80\xa0", "á\xc3\xb1€\xc2\xa0"},
        {"\x81\x8d\x8f\x90\x9d", "\\x81\\x8D\\x8F\\x90\\x9D"},
        {"\\x41", "\\x41"}, // a backslash passes as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(cp1252ToVisibleText(c.bytes), c.shown);
    }
}
