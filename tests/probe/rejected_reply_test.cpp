/*
 * Checks the message shown for a rejected reply: the command in quotes, the place in parentheses,
 * then the reason after a colon.
 */
#include "probe/rejected_reply.h"

#include <gtest/gtest.h>

TEST(RejectedReply, NamesTheReplyWhereAndWhy) {
    struct Case {
        const char* command;
        const char* where;
        std::string reason;
        const char* text;
    };
    // An empty place drops the parentheses too, as for "X". The "W" row takes its reason from
    // overflowReason(), so its expected text also fixes that function's wording.
    const Case cases[] = {
        {"C", "primera línea", "' 1A' is not a valid integer value",
         "Respuesta a \"C\" no válida (primera línea): ' 1A' is not a valid integer value"},
        {"C", "primera línea", "List index out of bounds (0)",
         "Respuesta a \"C\" no válida (primera línea): List index out of bounds (0)"},
        {"X", "", "Línea 2 de la tabla de valores (la primera es la 1), columnas 9-13: '0A0B1'",
         "Respuesta a \"X\" no válida: Línea 2 de la tabla de valores (la primera es la 1), "
         "columnas 9-13: '0A0B1'"},
        {"W", "", probe::overflowReason(),
         "Respuesta a \"W\" no válida: pasa de 65536 caracteres sin la marca de fin \"^\"; se "
         "dejó de leer"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(probe::rejectedReplyText(c.command, c.where, c.reason), c.text) << c.text;
    }
}
