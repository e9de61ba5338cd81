#include "text/cp1252.h"

#include <gtest/gtest.h>

using namespace text;

TEST(Cp1252, RoundTripsTheProgramsAccentedLetters) {
    const std::string utf8 = "¿Enviar? ¡Enviado! Versión Nº señal €";
    const std::string bytes = utf8ToCp1252(utf8);
    EXPECT_EQ(bytes.size(), std::string("¿Enviar? ¡Enviado! Versión Nº señal €").size() - 7);
    EXPECT_EQ(static_cast<unsigned char>(bytes[bytes.size() - 1]), 0x80);
    EXPECT_EQ(cp1252ToUtf8(bytes), utf8);
    EXPECT_EQ(utf8ToCp1252("\xE2\x88\x9E"), "?"); // no infinity sign in the code page
}
