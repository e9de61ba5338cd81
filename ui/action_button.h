#pragma once

class QAbstractButton;
class QAction;

namespace ui {

// Shows a feature's action on a designed button: the button keeps its place, size, font and
// look, takes the action's text and enabled state now and whenever they change, and a click
// triggers the action. The feature owns the action and never sees the button.
void showAction(QAbstractButton* button, QAction* action);

} // namespace ui
