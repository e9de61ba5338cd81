#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QObject>
#include <QWidget>

#include <functional>
#include <type_traits>

namespace ui {

// Runs a handler so that an error it raises ends the handler alone: the error is shown in the
// error box over parent, what the handler changed before stands and the program goes on.
void guarded(QWidget* parent, const std::function<void()>& handler);

// Connects sender's signal to handler so that each time it runs guarded: an error it raises is
// shown in the error box over window; without one, over the window of sender or else of owner,
// whichever is a widget, as it is when the signal comes. handler is a member function of owner or
// any callable; it takes all of the signal's arguments or none. The connection ends with owner. The
// one way a handler is wired.
template <typename Sender, typename Signal, typename Owner, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Owner* owner, Handler handler,
                                       QWidget* window = nullptr) {
    return QObject::connect(
        sender, signal, owner, [sender, owner, handler, window](auto... arguments) {
            QWidget* over = window;
            if constexpr (std::is_base_of_v<QWidget, Sender>) {
                if (over == nullptr) {
                    over = sender->window();
                }
            }
            if constexpr (std::is_base_of_v<QWidget, Owner>) {
                if (over == nullptr) {
                    over = owner->window();
                }
            }
            guarded(over, [&] {
                if constexpr (std::is_member_function_pointer_v<Handler>) {
                    if constexpr (std::is_invocable_v<Handler, Owner*, decltype(arguments)...>) {
                        std::invoke(handler, owner, arguments...);
                    } else {
                        std::invoke(handler, owner);
                    }
                } else if constexpr (std::is_invocable_v<Handler, decltype(arguments)...>) {
                    std::invoke(handler, arguments...);
                } else {
                    std::invoke(handler);
                }
            });
        });
}

// A click on button runs owner's handler, guarded, the error box over the button's window.
template <typename Owner>
void onClick(QAbstractButton* button, Owner* owner, void (Owner::*handler)()) {
    connectGuarded(button, &QAbstractButton::clicked, owner, handler);
}

// A menu entry's trigger runs owner's handler, guarded, the error box over window.
template <typename Owner>
void onTrigger(QAction* action, QWidget* window, Owner* owner, void (Owner::*handler)()) {
    connectGuarded(action, &QAction::triggered, owner, handler, window);
}

} // namespace ui
