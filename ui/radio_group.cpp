#include "ui/radio_group.h"

#include <QRadioButton>

namespace ui {

void RadioGroup::add(QRadioButton* button) {
    // Qt's own exclusion never lets the selected button go, and spans every radio button of
    // the parent widget; this group does neither.
    button->setAutoExclusive(false);
    m_buttons.append(button);
    connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
        if (on) {
            selected(button);
        }
    });
    connect(button, &QRadioButton::clicked, button, [button](bool checked) {
        if (!checked) {
            button->setChecked(true);
        }
    });
}

void RadioGroup::selected(const QRadioButton* button) {
    for (QRadioButton* other : m_buttons) {
        if (other != button) {
            other->setChecked(false);
        }
    }
}

} // namespace ui
