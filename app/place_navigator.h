#pragma once

#include "navigation/place_walk.h"

#include <QObject>

#include <cstddef>
#include <functional>

class QAction;
class QWidget;

// From a verdict to its place in the diagram, for whichever feature lists verdicts (the
// comparison's differences, the marks, the rules' violations): it holds the places of the list
// chosen last, so one pair of keys walks them all, shows the one
// chosen (a line of its window, or the next or previous one by F3 and Shift+F3) through a
// function the window gives, usually DiagramPanel::showPlace, and tells the list which entry
// that was so its window can select the line. The next and previous entries are enabled while
// the list holds a place.
class PlaceNavigator : public QObject {
    Q_OBJECT
public:
    using ShowPlace = std::function<void(const navigation::DiagramPlace&)>;
    using Chosen = std::function<void(std::size_t index)>;
    using Step = std::function<void(bool forward)>;

    // window: the parent of the object and of the error boxes of its handlers.
    PlaceNavigator(QWidget* window, QAction* nextAction, QAction* previousAction, ShowPlace show);

    // A new list, in its verdicts' order; chosen hears of every entry the walk chooses. owner
    // names the list for clearIfOwner.
    void setPlaces(navigation::PlaceWalk::Entries entries, Chosen chosen,
                   const QObject* owner = nullptr);
    // A list that walks and shows its own places (the rules' violations, marked as spans): next
    // and previous call step while it is the list chosen last; any says whether it has a place.
    // owner names the list for refresh.
    void setStepper(const QObject* owner, Step step, bool any);
    // The owner's list has changed whether it has a place; nothing when another list is walked.
    void refreshStepper(const QObject* owner, bool any);
    // No list: next and previous are disabled.
    void clear();
    // No list, when the one walked now is owner's: a list that goes away takes no other with it.
    void clearIfOwner(const QObject* owner);

    // Chooses entry index and shows its place; false, nothing shown, when it has none.
    bool go(std::size_t index);
    void next();
    void previous();

    const navigation::PlaceWalk& walk() const { return m_walk; }

private:
    void show(std::optional<std::size_t> index);
    void updateActions();

    QWidget* m_window;
    QAction* m_nextAction;
    QAction* m_previousAction;
    ShowPlace m_show;
    Chosen m_chosen;
    navigation::PlaceWalk m_walk;
    const QObject* m_owner = nullptr; // of the list walked now, either kind
    Step m_step;
    bool m_stepAny = false;
};
