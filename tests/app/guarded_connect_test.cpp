// The one way a handler is wired: ui::connectGuarded runs it on each signal, passes the signal's
// arguments when it takes them, and shows what it raises over the right window, the program
// going on.
#include "tests/support/recording_dialogs.h"
#include "ui/guarded.h"

#include <QAction>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Exercises ui::connectGuarded with real QAction and QPushButton signals, while a RecordingDialogs
// made first in each test collects the errors shown and the widget each was shown over. The class
// here supplies the handlers: one records the bool it is given, one counts its calls, one throws.
// They are passed as member pointers, so the class works without Q_OBJECT.
class Handlers : public QObject {
public:
    void checked(bool on) { seen.push_back(on); }
    void plain() { ++plainCalls; }
    void failing() { throw std::runtime_error("No se puede escribir el fichero"); }

    std::vector<bool> seen;
    int plainCalls = 0;
};

TEST(ConnectGuarded, PassesTheSignalsArgumentsWhenTheHandlerTakesThem) {
    RecordingDialogs dialogs;
    QAction action;
    // Checkable, so each trigger() flips the state and the signal carries true, then false; an
    // action that is not checkable would send false both times.
    action.setCheckable(true);
    Handlers handlers;
    ui::connectGuarded(&action, &QAction::triggered, &handlers, &Handlers::checked);
    ui::connectGuarded(&action, &QAction::triggered, &handlers, &Handlers::plain);
    action.trigger();
    action.trigger();
    EXPECT_EQ(handlers.seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(handlers.plainCalls, 2);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST(ConnectGuarded, AnErrorIsShownOverItsWindowAndTheNextSignalStillRuns) {
    RecordingDialogs dialogs;
    QWidget window;
    auto* button = new QPushButton(&window);
    QWidget other;
    QAction action;
    Handlers handlers;
    // An explicit window; else the sending widget's; else the owning widget's.
    ui::connectGuarded(&action, &QAction::triggered, &handlers, &Handlers::failing, &other);
    ui::connectGuarded(button, &QPushButton::clicked, &handlers, &Handlers::failing);
    auto* owner = new QWidget(&window);
    // The sender is an action, not a widget, and no window is given, so the parent comes from the
    // owner, a child of window.
    ui::connectGuarded(&action, &QAction::triggered, owner,
                       [] { throw std::runtime_error("otro"); });
    // One trigger runs both of the action's connections in the order they were made, so the
    // explicit window's error is recorded before "otro"; the two clicks add one each, four in all.
    action.trigger();
    button->click();
    button->click();
    EXPECT_EQ(dialogs.errors,
              (QStringList{"No se puede escribir el fichero", "otro",
                           "No se puede escribir el fichero", "No se puede escribir el fichero"}));
    EXPECT_EQ(dialogs.errorParents, (std::vector<QWidget*>{&other, &window, &window, &window}));
}

TEST(ConnectGuarded, EndsWithItsOwner) {
    RecordingDialogs dialogs;
    QAction action;
    auto handlers = std::make_unique<Handlers>();
    int calls = 0;
    ui::connectGuarded(&action, &QAction::triggered, handlers.get(), [&calls] { ++calls; });
    action.trigger();
    // Destroying the owner must cut the connection: the second trigger leaves the count at 1.
    handlers.reset();
    action.trigger();
    EXPECT_EQ(calls, 1);
}

} // namespace
