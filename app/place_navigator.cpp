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

void PlaceNavigator::setPlaces(navigation::PlaceWalk::Entries entries, Chosen chosen,
                               const QObject* owner) {
    m_owner = owner;
    m_step = nullptr;
    m_stepAny = false;
    m_walk.setEntries(std::move(entries));
    m_chosen = std::move(chosen);
    updateActions();
}

void PlaceNavigator::setStepper(const QObject* owner, Step step, bool any) {
    m_walk.setEntries({});
    m_chosen = nullptr;
    m_owner = owner;
    m_step = std::move(step);
    m_stepAny = any;
    updateActions();
}

void PlaceNavigator::refreshStepper(const QObject* owner, bool any) {
    if (m_step && owner == m_owner) {
        m_stepAny = any;
        updateActions();
    }
}

void PlaceNavigator::clear() {
    setPlaces({}, {});
}

void PlaceNavigator::clearIfOwner(const QObject* owner) {
    if (owner == m_owner) {
        clear();
    }
}

bool PlaceNavigator::go(std::size_t index) {
    if (!m_walk.choose(index)) {
        return false;
    }
    show(index);
    return true;
}

void PlaceNavigator::next() {
    if (m_step) {
        m_step(true);
        return;
    }
    show(m_walk.next());
}

void PlaceNavigator::previous() {
    if (m_step) {
        m_step(false);
        return;
    }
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
    const bool any = m_step ? m_stepAny : m_walk.anyPlace();
    m_nextAction->setEnabled(any);
    m_previousAction->setEnabled(any);
}
