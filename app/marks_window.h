#pragma once

#include <QList>
#include <QObject>

class QAction;
namespace capture {
class CaptureDocument;
}
namespace ui {
class ReportWindow;
}

namespace app {

class PlaceNavigator;

// The "Marcas" window, in the report windows' style: a heading and one line per mark (name,
// time, Δt from the one before, note), kept up to date with the document. Choosing a line leads
// to the mark in the diagram, and from then on the next and previous keys (F3, Shift+F3) walk
// the marks, named "Siguiente marca" and "Marca anterior", until another list is chosen.
class MarksWindow : public QObject {
    Q_OBJECT
public:
    MarksWindow(ui::ReportWindow& window, capture::CaptureDocument& document,
                PlaceNavigator& navigator);

    // "Marcas", the entry that shows the window; the menu shows it.
    QAction* showAction() const { return m_showAction; }
    // Its entries of "&Sistema".
    QList<QAction*> menuActions() const { return {m_showAction}; }

    void show();
    // Line row of the window chosen: its mark is shown in the diagram.
    void lineChosen(int row);
    // Two marks' lines selected: Δt and 1/Δt between them in the status bar.
    void linesSelected(const QList<int>& rows);

private:
    void refresh();
    void walkMarks();

    ui::ReportWindow& m_window;
    QAction* m_showAction;
    capture::CaptureDocument& m_document;
    PlaceNavigator& m_navigator;
    // The marks are among the navigator's lists.
    bool m_handed = false;
};

} // namespace app
