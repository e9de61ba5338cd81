#include "app/place_navigator.h"

#include "ui/guarded.h"

#include <QAction>
#include <QWidget>

PlaceNavigator::PlaceNavigator(QWidget* window, QAction* nextAction, QAction* previousAction,
                               ShowPlace show)
    : QObject(window), m_window(window), m_nextAction(nextAction), m_previousAction(previousAction),
      m_show(std::move(show)) {
    setObjectName(QStringLiteral("placeNavigator"));
    ui::onTrigger(m_nextAction, m_window, this, &PlaceNavigator::next);
    ui::onTrigger(m_previousAction, m_window, this, &PlaceNavigator::previous);
    updateActions();
}

void PlaceNavigator::setPlaces(navigation::PlaceWalk::Entries entries, Chosen chosen) {
    m_walk.setEntries(std::move(entries));
    m_chosen = std::move(chosen);
    updateActions();
}

void PlaceNavigator::clear() {
    setPlaces({}, {});
}

bool PlaceNavigator::go(std::size_t index) {
    if (!m_walk.choose(index)) {
        return false;
    }
    show(index);
    return true;
}

void PlaceNavigator::next() {
    show(m_walk.next());
}

void PlaceNavigator::previous() {
    show(m_walk.previous());
}

void PlaceNavigator::show(std::optional<std::size_t> index) {
    if (!index) {
        return;
    }
    m_show(*m_walk.entries()[*index]);
    if (m_chosen) {
        m_chosen(*index);
    }
}

void PlaceNavigator::updateActions() {
    const bool any = m_walk.anyPlace();
    m_nextAction->setEnabled(any);
    m_previousAction->setEnabled(any);
}
