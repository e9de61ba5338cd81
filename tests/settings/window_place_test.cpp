#include "settings/window_place.h"

#include <gtest/gtest.h>

using settings::WindowPlace;

namespace {

TEST(WindowPlace, StoredSizeIsSixByFourSmallerAndReadsBackAsTheWindowsOwn) {
    struct Case {
        WindowPlace window;
        WindowPlace stored;
    };
    const Case cases[] = {
        {{300, 200, 800, 629}, {300, 200, 794, 625}}, // the main window at its minimum
        {{0, 0, 365, 358}, {0, 0, 359, 354}},         // "Mensajes" at its designed size
        {{-20, -5, 6, 4}, {-20, -5, 0, 0}},           // off the screen's corner, tiny
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings::storedPlace(c.window), c.stored);
        EXPECT_EQ(settings::placeFromStored(c.stored), c.window);
    }
}

} // namespace
