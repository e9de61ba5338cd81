/*
 * Checks how the two text entries of the trim dialog become limits in microseconds, and the
 * sentence that shows those limits to the user. trimLimitsFromEntries gives either limits or an
 * error text, and the table covers both outcomes. The start entry is judged before the end entry,
 * so its error is the one reported.
 */
#include "capture/trim_entry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(TrimLimitsFromEntries, MillisecondsBecomeMicrosecondsOrAClearError) {
    struct Case {
        const char* start;
        const char* end;
        std::optional<capture::TrimLimits> limits;
        const char* error;
    };
    // Entries are read as 32-bit integers, with $ for hexadecimal: $A is 10 and $FFFFFFFF is -1. A
    // number too long for 32 bits is therefore refused as no integer. One that fits can still be
    // out of range, because 2147484 ms times 1000 exceeds 2147483647, while 2147483 ms does not.
    const Case cases[] = {
        {"5", "2", capture::TrimLimits{5000, 2000, true}, ""},
        {"0", "0", capture::TrimLimits{0, 0, true}, ""},
        {"-3", "$A", capture::TrimLimits{-3000, 10000, true}, ""},
        {"2147483", "-2147483", capture::TrimLimits{2147483000, -2147483000, true}, ""},
        {"", "2", std::nullopt, "'' is not a valid integer value"},
        {"1.5", "2", std::nullopt, "'1.5' is not a valid integer value"},
        {"5", "dos", std::nullopt, "'dos' is not a valid integer value"},
        {"12 ", "2", std::nullopt, "'12 ' is not a valid integer value"},
        {"señal", "2", std::nullopt, "'señal' is not a valid integer value"},
        // The start entry fails first; the end one is not examined.
        {"x", "y", std::nullopt, "'x' is not a valid integer value"},
        {"2147484", "0", std::nullopt,
         "Eliminar mS al inicio: '2147484' está fuera del rango admitido, de -2147483 a "
         "2147483 mS."},
        {"0", "-2147484", std::nullopt,
         "Eliminar mS al final: '-2147484' está fuera del rango admitido, de -2147483 a "
         "2147483 mS."},
        {"9999999999", "0", std::nullopt, "'9999999999' is not a valid integer value"},
        {"$FFFFFFFF", "0", capture::TrimLimits{-1000, 0, true}, ""},
    };
    for (const Case& c : cases) {
        const capture::TrimEntries entries = capture::trimLimitsFromEntries(c.start, c.end, true);
        EXPECT_EQ(entries.error, c.error) << c.start << " / " << c.end;
        // Has to hold before the limits are dereferenced below.
        ASSERT_EQ(entries.limits.has_value(), c.limits.has_value()) << c.start << " / " << c.end;
        if (c.limits) {
            EXPECT_EQ(entries.limits->startUs, c.limits->startUs);
            EXPECT_EQ(entries.limits->endUs, c.limits->endUs);
            EXPECT_TRUE(entries.limits->adjustOrigin);
        }
    }
    // The flag is passed on as given and does not depend on the entries.
    EXPECT_FALSE(capture::trimLimitsFromEntries("1", "1", false).limits->adjustOrigin);
}

TEST(TrimConfirmationText, ShowsTheLimitsInMicroseconds) {
    EXPECT_EQ(capture::trimConfirmationText({5000, 2000, false}),
              "Recortando 5000 uS por el inicio y 2000 por el final");
    // The origin adjustment is not mentioned in the sentence, even when it is on.
    EXPECT_EQ(capture::trimConfirmationText({0, 0, true}),
              "Recortando 0 uS por el inicio y 0 por el final");
    EXPECT_EQ(capture::trimConfirmationText({-3000, 2147483000, false}),
              "Recortando -3000 uS por el inicio y 2147483000 por el final");
}

} // namespace
