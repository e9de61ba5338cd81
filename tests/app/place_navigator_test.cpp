#include "app/place_navigator.h"

#include <QAction>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One navigator for every list: the keys walk the list handed over last, named as its feature
// names it, and a list that goes away (the differences when the reference is removed) takes no
// other with it; the walked one leaving gives the keys back to the one handed before it.
TEST(PlaceNavigator, WalksTheListHandedLastAndALeavingListTakesNoOtherWithIt) {
    QWidget window;
    QAction next(QStringLiteral("Siguiente diferencia"), &window);
    QAction previous(QStringLiteral("Diferencia anterior"), &window);
    std::vector<navigation::DiagramPlace> shown;
    app::PlaceNavigator navigator(
        &window, &next, &previous,
        [&shown](const navigation::DiagramPlace& place) { shown.push_back(place); });
    QObject differences;
    QObject rules;
    QObject marks;
    EXPECT_FALSE(next.isEnabled());
    const app::PlaceNavigator::Wording differenceWords{QStringLiteral("Siguiente diferencia"),
                                                       QStringLiteral("Diferencia anterior")};
    const app::PlaceNavigator::Wording violationWords{QStringLiteral("Siguiente violación"),
                                                      QStringLiteral("Violación anterior")};
    const app::PlaceNavigator::Wording markWords{QStringLiteral("Siguiente marca"),
                                                 QStringLiteral("Marca anterior")};

    std::vector<std::size_t> differencesChosen;
    navigator.setPlaces(
        &differences,
        {navigation::DiagramPlace{100, 0}, std::nullopt, navigation::DiagramPlace{300, 2}},
        [&differencesChosen](std::size_t index) { differencesChosen.push_back(index); },
        differenceWords);
    EXPECT_TRUE(next.isEnabled());
    next.trigger();
    next.trigger(); // past the entry with no place
    EXPECT_EQ(shown, (std::vector<navigation::DiagramPlace>{{100, 0}, {300, 2}}));
    EXPECT_EQ(differencesChosen, (std::vector<std::size_t>{0, 2}));

    navigator.setPlaces(&rules, {navigation::DiagramPlace{40, 1}}, {}, violationWords);
    EXPECT_TRUE(navigator.walks(&rules));
    EXPECT_EQ(next.text(), violationWords.next);
    EXPECT_EQ(previous.text(), violationWords.previous);
    previous.trigger();
    EXPECT_EQ(shown.back(), (navigation::DiagramPlace{40, 1}));

    // The marks take the keys over; the differences leaving, not walked, change nothing.
    navigator.setPlaces(&marks, {navigation::DiagramPlace{50, 0}, navigation::DiagramPlace{60, 0}},
                        {}, markWords);
    navigator.clear(&differences);
    EXPECT_TRUE(navigator.walks(&marks));
    EXPECT_EQ(next.text(), markWords.next);
    next.trigger();
    EXPECT_EQ(shown.back(), (navigation::DiagramPlace{50, 0}));
    EXPECT_EQ(differencesChosen.size(), 2U);

    // The marks leaving give the keys back to the violations, from their start.
    navigator.clear(&marks);
    EXPECT_TRUE(navigator.walks(&rules));
    EXPECT_EQ(next.text(), violationWords.next);
    next.trigger();
    EXPECT_EQ(shown.back(), (navigation::DiagramPlace{40, 1}));

    // A list with no place leaves the entries off; none at all brings back their first names.
    navigator.setPlaces(&marks, {std::nullopt}, {}, markWords);
    EXPECT_FALSE(next.isEnabled());
    navigator.clear(&marks);
    navigator.clear(&rules);
    EXPECT_FALSE(next.isEnabled());
    EXPECT_FALSE(previous.isEnabled());
    EXPECT_EQ(next.text(), QStringLiteral("Siguiente diferencia"));
    EXPECT_EQ(previous.text(), QStringLiteral("Diferencia anterior"));
}

} // namespace
