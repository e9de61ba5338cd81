/*
 * Keeps the lists that features hand over stacked in the order they came, and walks the one at the
 * back. setPlaces() and clear() change the stack, and walkLast() then brings the walk, the owner
 * and the actions' texts into line with its back. A choice by index or by stepping ends in show(),
 * which calls the window's function first and the list's callback after it.
 */
#include "app/place_navigator.h"

#include "ui/guarded.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace app {

// The actions' texts are saved before a list's wording can replace them, so walkLast() can put
// them back when no list is left.
PlaceNavigator::PlaceNavigator(QWidget* window, QAction* nextAction, QAction* previousAction,
                               ShowPlace show)
    : QObject(window), m_window(window), m_nextAction(nextAction), m_previousAction(previousAction),
      m_idleNext(nextAction->text()), m_idlePrevious(previousAction->text()),
      m_show(std::move(show)) {
    setObjectName(QStringLiteral("placeNavigator"));
    ui::onTrigger(m_nextAction, m_window, this, &PlaceNavigator::next);
    ui::onTrigger(m_previousAction, m_window, this, &PlaceNavigator::previous);
    updateActions();
}

namespace {
QAction* ownEntry(const char* name, const QString& text, const QKeySequence& keys) {
    auto* made = new QAction(text);
    made->setObjectName(QString::fromLatin1(name));
    made->setShortcut(keys);
    return made;
}
} // namespace

PlaceNavigator::PlaceNavigator(QWidget* window, const OwnEntries& entries, ShowPlace show)
    : PlaceNavigator(window,
                     ownEntry(entries.nextName, entries.idle.next, QKeySequence(Qt::Key_F3)),
                     ownEntry(entries.previousName, entries.idle.previous,
                              QKeySequence(Qt::SHIFT | Qt::Key_F3)),
                     std::move(show)) {
    // The actions were made without a parent, since this object was not yet constructed while the
    // delegated constructor's arguments were evaluated.
    m_nextAction->setParent(this);
    m_previousAction->setParent(this);
}

void PlaceNavigator::setPlaces(const QObject* owner, navigation::PlaceWalk::Entries entries,
                               Chosen chosen, const Wording& wording) {
    // An owner has one list at most, and handing it again moves it to the back: after A, B, A the
    // stack is B, A, and clearing A walks B.
    std::erase_if(m_handed, [owner](const Handed& handed) { return handed.owner == owner; });
    m_handed.push_back({owner, std::move(entries), std::move(chosen), wording});
    walkLast();
}

void PlaceNavigator::clear(const QObject* owner) {
    std::erase_if(m_handed, [owner](const Handed& handed) { return handed.owner == owner; });
    // Removing a list that is not walked leaves the walk at its present entry.
    if (owner == m_owner) {
        walkLast();
    }
}

void PlaceNavigator::walkLast() {
    if (m_handed.empty()) {
        m_owner = nullptr;
        m_walk.setEntries({});
        m_nextAction->setText(m_idleNext);
        m_previousAction->setText(m_idlePrevious);
    } else {
        const Handed& last = m_handed.back();
        m_owner = last.owner;
        m_walk.setEntries(last.entries);
        m_nextAction->setText(last.wording.next);
        m_previousAction->setText(last.wording.previous);
    }
    updateActions();
}

void PlaceNavigator::addKeysTo(QWidget& window) const {
    window.addAction(m_nextAction);
    window.addAction(m_previousAction);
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
    // chosen may be an empty function, and calling one would throw std::bad_function_call.
    if (!m_handed.empty() && m_handed.back().chosen) {
        m_handed.back().chosen(*index);
    }
}

void PlaceNavigator::updateActions() {
    const bool any = m_walk.anyPlace();
    m_nextAction->setEnabled(any);
    m_previousAction->setEnabled(any);
}

} // namespace app
