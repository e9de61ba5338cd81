#include "app/place_navigator.h"

#include <QAction>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One navigator for every list: the keys walk the list handed over last, whichever kind it is,
// and a list that goes away (the differences when the reference is removed) clears only itself.
TEST(PlaceNavigator, WalksTheListChosenLastAndALeavingListTakesNoOtherWithIt) {
    QWidget window;
    QAction next(&window);
    QAction previous(&window);
    std::vector<navigation::DiagramPlace> shown;
    PlaceNavigator navigator(
        &window, &next, &previous,
        [&shown](const navigation::DiagramPlace& place) { shown.push_back(place); });
    QObject differences;
    QObject rules;
    QObject marks;
    EXPECT_FALSE(next.isEnabled());

    navigator.setPlaces(
        {navigation::DiagramPlace{100, 0}, std::nullopt, navigation::DiagramPlace{300, 2}}, {},
        &differences);
    EXPECT_TRUE(next.isEnabled());
    next.trigger();
    previous.trigger();
    EXPECT_EQ(shown, (std::vector<navigation::DiagramPlace>{{100, 0}, {300, 2}}));

    // The rules walk their own spans: the keys step them, and their list's emptiness counts.
    std::vector<bool> stepped;
    navigator.setStepper(
        &rules, [&stepped](bool forward) { stepped.push_back(forward); }, true);
    next.trigger();
    previous.trigger();
    EXPECT_EQ(stepped, (std::vector<bool>{true, false}));
    EXPECT_EQ(shown.size(), 2U);
    navigator.refreshStepper(&marks, false); // another list's news changes nothing
    EXPECT_TRUE(next.isEnabled());
    navigator.refreshStepper(&rules, false);
    EXPECT_FALSE(next.isEnabled());
    navigator.refreshStepper(&rules, true);

    // The differences leaving do not take the rules' walk with them.
    navigator.clearIfOwner(&differences);
    EXPECT_TRUE(next.isEnabled());
    next.trigger();
    EXPECT_EQ(stepped.size(), 3U);

    // The marks take the keys over; the rules' step is no longer called, nor its news heard.
    navigator.setPlaces({navigation::DiagramPlace{50, 0}}, {}, &marks);
    navigator.refreshStepper(&rules, false);
    EXPECT_TRUE(next.isEnabled());
    next.trigger();
    EXPECT_EQ(stepped.size(), 3U);
    EXPECT_EQ(shown.back(), (navigation::DiagramPlace{50, 0}));
    navigator.clearIfOwner(&rules);
    EXPECT_TRUE(next.isEnabled());
    navigator.clearIfOwner(&marks);
    EXPECT_FALSE(next.isEnabled());
    EXPECT_FALSE(previous.isEnabled());
}

} // namespace
