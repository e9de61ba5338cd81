/*
 * Creates named child controls that belong to the given parent, which deletes them through Qt's
 * object tree, so a caller must not delete a returned control after its parent has gone.
 */
#include "ui/placed_controls.h"

#include <QFrame>
#include <QPushButton>

namespace ui {

QPushButton* placedButton(QWidget* parent, const char* name, const QString& caption, QRect place,
                          bool enabled) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    button->setEnabled(enabled);
    return button;
}

QFrame* sunkenPanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

} // namespace ui
