/*
 * Checks the arithmetic that keeps windows on the screens present. fitOnScreens moves or shrinks a
 * stored frame, placeNear picks a first place from the main window, and minimumOnScreen lowers a
 * minimum that the screen cannot hold. Screens are plain rectangles plus the index of the primary
 * one, so no display is needed. The last test feeds the lowered minimum back into fitOnScreens,
 * the order in which the two work together.
 */
#include "settings/window_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using settings::FirstPlace;
using settings::Screens;
using settings::Size;
using settings::WindowPlace;

namespace settings {
// GoogleTest finds this by the namespace of its argument, so it has to stay in settings; a failed
// comparison then prints as "(138, 88) 886x680".
void PrintTo(const WindowPlace& p, std::ostream* out) {
    *out << "(" << p.left << ", " << p.top << ") " << p.width << "x" << p.height;
}
} // namespace settings

namespace {

// A laptop's screen alone, the same with a monitor on its right (a panel along its top), and
// a tall monitor on the left of the primary one.
const Screens kLaptop{{{0, 0, 1024, 768}}, 0};
// The four numbers are left, top, width and height. The monitor covers 1024 to 2624 across and 30
// to 1000 down, so its top and bottom differ from the laptop's.
const Screens kLaptopAndMonitor{{{0, 0, 1024, 768}, {1024, 30, 1600, 970}}, 0};
// Here the primary is the second area, and the other has negative coordinates, which are valid
// places and must not be pulled to 0.
const Screens kMonitorLeft{{{-1200, -500, 1200, 1900}, {0, 0, 1920, 1080}}, 1};

constexpr Size kMainMinimum{806, 655};
constexpr Size kNoMinimum{};

TEST(WindowFit, AWindowThatFitsStaysAndOneThatDoesNotIsMovedInsideTheScreenHoldingMostOfIt) {
    struct Case {
        const char* what;
        WindowPlace frame;
        Size minimum;
        // A reference may be bound to a Screens built inside the table: brace initialization keeps
        // that temporary alive as long as the array.
        const Screens& screens;
        WindowPlace fitted;
    };
    // A window too far right or down moves back by what sticks out: on the laptop 1024 - 886 = 138
    // and 768 - 680 = 88. The screen is chosen by shared area: a window from 900 to 1700 has 124
    // columns on the laptop and 676 on the monitor, so it goes to the monitor's corner. Size
    // shrinks to the screen but not below the minimum.
    const Case cases[] = {
        {"fits, untouched", {600, 100, 400, 300}, kNoMinimum, kLaptop, {600, 100, 400, 300}},
        {"exactly the screen", {0, 0, 1024, 768}, kNoMinimum, kLaptop, {0, 0, 1024, 768}},
        // Closed near the bottom right of a 1600 x 1000 screen, opened on the laptop alone.
        {"bottom right, off", {600, 321, 886, 680}, kMainMinimum, kLaptop, {138, 88, 886, 680}},
        {"nearly invisible", {988, 40, 406, 304}, kNoMinimum, kLaptop, {618, 40, 406, 304}},
        {"above and left", {-50, -20, 300, 200}, kNoMinimum, kLaptop, {0, 0, 300, 200}},
        {"larger, shrunk", {10, 10, 1400, 900}, kNoMinimum, kLaptop, {0, 0, 1024, 768}},
        {"shrunk, above its minimum", {0, 0, 1400, 900}, kMainMinimum, kLaptop, {0, 0, 1024, 768}},
        // The minimum wins over the screen: the corner, and so the title bar, stays on it.
        {"minimum larger than the screen",
         {300, 300, 900, 700},
         kMainMinimum,
         Screens{{{0, 0, 800, 600}}, 0},
         {0, 0, 806, 655}},
        {"on no screen: the primary",
         {5000, 4000, 400, 300},
         kNoMinimum,
         kLaptop,
         {624, 468, 400, 300}},
        {"on no screen, primary second",
         {-5000, 3000, 400, 300},
         kNoMinimum,
         kMonitorLeft,
         {0, 780, 400, 300}},
        {"wholly on the monitor",
         {1500, 100, 800, 600},
         kNoMinimum,
         kLaptopAndMonitor,
         {1500, 100, 800, 600}},
        {"mostly on the monitor, under its panel",
         {900, 0, 800, 600},
         kNoMinimum,
         kLaptopAndMonitor,
         {1024, 30, 800, 600}},
        {"mostly on the laptop",
         {500, 100, 600, 300},
         kNoMinimum,
         kLaptopAndMonitor,
         {424, 100, 600, 300}},
        {"below the short monitor",
         {1100, 900, 400, 300},
         kNoMinimum,
         kLaptopAndMonitor,
         {1100, 700, 400, 300}},
        {"on the left monitor",
         {-1100, -400, 500, 1000},
         kNoMinimum,
         kMonitorLeft,
         {-1100, -400, 500, 1000}},
        {"left monitor's top edge",
         {-1100, -600, 500, 1000},
         kNoMinimum,
         kMonitorLeft,
         {-1100, -500, 500, 1000}},
        {"no screens: as stored",
         {5000, 4000, 400, 300},
         kNoMinimum,
         Screens{},
         {5000, 4000, 400, 300}},
        {"an empty screen is none",
         {5000, 4000, 400, 300},
         kNoMinimum,
         Screens{{{0, 0, 0, 0}, {0, 0, 1024, 768}}, 0},
         {624, 468, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settings::fitOnScreens(c.frame, c.minimum, c.screens), c.fitted);
    }
}

TEST(WindowFit, AWindowWithNoStoredPlaceOpensBesideOrCentredOnTheMainWindowInsideTheScreen) {
    // Wide enough for a second window beside the main one, which the laptop is not.
    const Screens large{{{0, 0, 2560, 1440}}, 0};
    struct Case {
        const char* what;
        WindowPlace main;
        Size size;
        FirstPlace how;
        const Screens& screens;
        WindowPlace place;
    };
    // Beside tries the right, then the left, then the centre. At 1700 the main window ends at
    // 2506, and 371 more pass 2560, so the left gives 1700 - 371 = 1329. Centring halves the
    // difference and drops the fraction: 100 + (806 - 371) / 2 = 317. The result is then moved
    // inside the screen: a centred left of 864 becomes 1024 - 358 = 666.
    const Case cases[] = {
        {"room on the right",
         {1000, 800, 806, 655},
         {371, 380},
         FirstPlace::Beside,
         large,
         {1806, 800, 371, 380}},
        {"at the right edge: left",
         {1700, 600, 806, 655},
         {371, 380},
         FirstPlace::Beside,
         large,
         {1329, 600, 371, 380}},
        {"taller than the room below: raised",
         {1700, 1200, 806, 200},
         {371, 380},
         FirstPlace::Beside,
         large,
         {1329, 1060, 371, 380}},
        {"no room either side: centred",
         {100, 50, 806, 655},
         {371, 380},
         FirstPlace::Beside,
         kLaptop,
         {317, 187, 371, 380}},
        {"a dialog: centred",
         {1500, 800, 806, 655},
         {358, 411},
         FirstPlace::Centred,
         large,
         {1724, 922, 358, 411}},
        {"centred, then inside",
         {600, 321, 886, 680},
         {358, 411},
         FirstPlace::Centred,
         kLaptop,
         {666, 357, 358, 411}},
        {"main window on the monitor: beside it there",
         {1100, 60, 806, 655},
         {371, 380},
         FirstPlace::Beside,
         kLaptopAndMonitor,
         {1906, 60, 371, 380}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settings::placeNear(c.size, c.main, kNoMinimum, c.how, c.screens), c.place);
    }
}

} // namespace

// A window whose content scrolls gives up as much of its minimum as its screen lacks; the
// screen is the one fitOnScreens keeps it on or moves it to.
TEST(WindowFit, AScrollingWindowsMinimumGivesWayToASmallerScreen) {
    // 1366 x 768 at a scale of 1.25, a panel of 24 along its bottom: 1093 x 595 logical.
    const Screens laptop125{{{0, 0, 1093, 595}}, 0};
    // The two screens differ in height, 595 and 1200, so the minimum that comes back tells which
    // of them was chosen.
    const Screens laptopLeftOfMonitor{{{0, 0, 1093, 595}, {1093, 0, 1920, 1200}}, 0};
    struct Case {
        const char* what;
        WindowPlace frame;
        Screens screens;
        Size minimum;
    };
    // Width and height give way separately: 595 replaces 655 while 806 stays, as the screen is
    // 1093 wide. With no screens there is nothing to measure against, so the minimum is unchanged.
    const Case cases[] = {
        {"a screen larger than the minimum keeps it",
         {0, 0, 892, 670},
         kLaptopAndMonitor,
         kMainMinimum},
        {"a lower screen takes its height", {0, 0, 892, 670}, laptop125, {806, 595}},
        {"a narrower one its width too",
         {0, 0, 892, 670},
         Screens{{{0, 0, 640, 480}}, 0},
         {640, 480}},
        {"the screen holding most of it counts",
         {1200, 100, 892, 670},
         laptopLeftOfMonitor,
         kMainMinimum},
        {"one wholly inside the small screen is on it",
         {10, 0, 892, 590},
         laptopLeftOfMonitor,
         {806, 595}},
        {"off every screen, the primary one",
         {9000, 9000, 892, 670},
         laptopLeftOfMonitor,
         {806, 595}},
        {"no screens, no change", {0, 0, 892, 670}, Screens{}, kMainMinimum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settings::minimumOnScreen(c.frame, kMainMinimum, c.screens), c.minimum);
        // Fitted with that minimum, the window lies wholly on a screen (where there is one).
        const WindowPlace fitted = settings::fitOnScreens(c.frame, c.minimum, c.screens);
        const bool onAScreen =
            std::any_of(c.screens.areas.begin(), c.screens.areas.end(), [&](const WindowPlace& a) {
                return fitted.left >= a.left && fitted.top >= a.top &&
                       fitted.left + fitted.width <= a.left + a.width &&
                       fitted.top + fitted.height <= a.top + a.height;
            });
        // any_of gives false for an empty list, so the row without screens expects false here.
        EXPECT_EQ(onAScreen, !c.screens.areas.empty());
    }
}
