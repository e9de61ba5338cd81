#pragma once

#include "navigation/place_walk.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class QAction;
class QWidget;

namespace app {

// From a verdict to its place in the diagram, for every feature that lists verdicts (the
// comparison's differences, the timing rules' violations, the marks): it walks one list at a time,
// the one whose feature handed it last (a list judged anew, or a line of its window chosen), shows
// the entry chosen (a line, or the next or previous one by F3 and Shift+F3) through a function the
// window gives, usually DiagramPanel::showPlace, and tells the list which entry that was so its
// window can select the line. The next and previous entries are enabled while the list holds a
// place, and named as the list's feature names them.
class PlaceNavigator : public QObject {
    Q_OBJECT
public:
    using ShowPlace = std::function<void(const navigation::DiagramPlace&)>;
    using Chosen = std::function<void(std::size_t index)>;
    // What the next and previous entries say while a feature's list is walked.
    struct Wording {
        QString next;
        QString previous;
    };

    // The next and previous entries a navigator makes and owns: their object names and what they
    // say with no list walked; they are on F3 and Shift+F3.
    struct OwnEntries {
        const char* nextName;
        const char* previousName;
        Wording idle;
    };

    // window: the parent of the object and of the error boxes of its handlers. nextAction and
    // previousAction: a window's entries the navigator drives.
    PlaceNavigator(QWidget* window, QAction* nextAction, QAction* previousAction, ShowPlace show);
    // The navigator's own entries, which a menu shows.
    PlaceNavigator(QWidget* window, const OwnEntries& entries, ShowPlace show);

    QAction* nextAction() const { return m_nextAction; }
    QAction* previousAction() const { return m_previousAction; }

    // owner's list, in its verdicts' order, now the one walked (replacing owner's earlier one);
    // chosen hears of every entry the walk chooses.
    void setPlaces(const QObject* owner, navigation::PlaceWalk::Entries entries, Chosen chosen,
                   const Wording& wording);
    // owner's list is gone; when it was the one walked, the list handed before it is walked
    // again, from its start, or none is.
    void clear(const QObject* owner);
    // Whether owner's list is the one walked.
    bool walks(const QObject* owner) const { return m_owner == owner; }

    // Chooses entry index and shows its place; false, nothing shown, when it has none.
    bool go(std::size_t index);
    void next();
    void previous();

    // F3 and Shift+F3 work in window too (a report window where the user reads the lines).
    void addKeysTo(QWidget& window) const;

    const navigation::PlaceWalk& walk() const { return m_walk; }

private:
    void show(std::optional<std::size_t> index);
    void updateActions();

    // A feature's list as it was handed.
    struct Handed {
        const QObject* owner;
        navigation::PlaceWalk::Entries entries;
        Chosen chosen;
        Wording wording;
    };
    void walkLast();

    QWidget* m_window;
    QAction* m_nextAction;
    QAction* m_previousAction;
    QString m_idleNext; // what the entries say with no list
    QString m_idlePrevious;
    ShowPlace m_show;
    std::vector<Handed> m_handed; // the one handed last at the back
    const QObject* m_owner = nullptr;
    navigation::PlaceWalk m_walk;
};

} // namespace app
