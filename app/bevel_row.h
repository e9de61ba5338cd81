#pragma once

#include <QSize>
#include <QWidget>

class QPaintEvent;

namespace app {

// A row of sunken vertical bevels, each drawn as a sunken QFrame::VLine of bevel's size draws
// itself, pitch pixels apart: the header's decoration, one widget in place of one per bevel,
// which the start made, polished and laid out twenty times over.
class BevelRow : public QWidget {
public:
    BevelRow(int count, QSize bevel, int pitch, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count;
    QSize m_bevel;
    int m_pitch;
};

} // namespace app
