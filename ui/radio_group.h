#pragma once

#include <QList>
#include <QObject>

class QRadioButton;

namespace ui {

// Radio buttons that exclude each other within this group only: selecting one deselects the
// others; deselecting one (only the program does that) changes nothing else, so a group may
// have no button selected. A click on the selected button keeps it selected.
class RadioGroup : public QObject {
    Q_OBJECT
public:
    explicit RadioGroup(QObject* parent = nullptr) : QObject(parent) {}

    void add(QRadioButton* button);
    const QList<QRadioButton*>& buttons() const { return m_buttons; }

private:
    void selected(const QRadioButton* button);

    QList<QRadioButton*> m_buttons;
};

} // namespace ui
