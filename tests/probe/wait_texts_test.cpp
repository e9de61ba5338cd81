/*
 * Checks that both wait-limit texts turn a bound given in milliseconds into the wording shown to
 * the operator.
 */
#include "probe/wait_texts.h"

#include <gtest/gtest.h>

TEST(WaitTexts, BoundInSecondsOrMilliseconds) {
    struct Case {
        int ms;
        const char* limit;
        const char* busy;
    };
    // Whole seconds read in seconds; 1500 ms is not a whole number of them, so it stays in
    // milliseconds.
    const Case cases[] = {
        {60000, "la respuesta no terminó en 60 s", "la sonda no dejó de transmitir en 60 s"},
        {15000, "la respuesta no terminó en 15 s", "la sonda no dejó de transmitir en 15 s"},
        {1500, "la respuesta no terminó en 1500 ms", "la sonda no dejó de transmitir en 1500 ms"},
        {400, "la respuesta no terminó en 400 ms", "la sonda no dejó de transmitir en 400 ms"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(probe::replyLimitText(c.ms), c.limit);
        EXPECT_EQ(probe::busyLineText(c.ms), c.busy);
    }
}
