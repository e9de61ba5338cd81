#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QObject>

#include <functional>

class QWidget;

namespace ui {

// Runs a handler so that an error it raises ends the handler alone: the error is shown in the
// error box over parent, what the handler changed before stands and the program goes on.
void guarded(QWidget* parent, const std::function<void()>& handler);

// A click on button runs owner's handler, guarded, the error box over the button's window.
template <typename Owner>
void onClick(QAbstractButton* button, Owner* owner, void (Owner::*handler)()) {
    QObject::connect(button, &QAbstractButton::clicked, owner, [button, owner, handler] {
        guarded(button->window(), [owner, handler] { (owner->*handler)(); });
    });
}

// A menu entry's trigger runs owner's handler, guarded, the error box over window.
template <typename Owner>
void onTrigger(QAction* action, QWidget* window, Owner* owner, void (Owner::*handler)()) {
    QObject::connect(action, &QAction::triggered, owner, [window, owner, handler] {
        guarded(window, [owner, handler] { (owner->*handler)(); });
    });
}

} // namespace ui
