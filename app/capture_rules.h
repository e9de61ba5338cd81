#pragma once

#include "display/place_marks.h"
#include "rules/judging.h"
#include "rules/rule.h"
#include "rules/rules_listing.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class QAction;
class QWidget;
namespace capture {
class CaptureDocument;
}
namespace ui {
class ReportWindow;
class SettingsStore;
} // namespace ui

namespace app {

class DiagramPanel;
class EventLog;
class PlaceNavigator;

// The timing rules of the main window: "Reglas de tiempo…" loads a rules file (its path kept in
// the settings file's "Rules" section, "File", and loaded at start), "Quitar reglas" drops it.
// After each download, load and trim the capture is judged; the "Reglas" window lists each
// rule's verdict and its violations, and the message line says "Reglas: N de M cumplidas" or
// the file's error with its place. The file is watched: saved from an editor, it is read and the
// capture judged again at once, the diagram redrawn when one is on screen. Violations are
// marked on the diagram; choosing one's line, or the navigator's next and previous keys
// (PlaceNavigator), shows it there.
class CaptureRules : public QObject {
    Q_OBJECT
public:
    // Its entries, which the menu shows: "Reglas de tiempo…", "Quitar reglas" and "Reglas".
    struct Actions {
        QAction* load = nullptr;
        QAction* remove = nullptr;
        QAction* window = nullptr;
    };

    CaptureRules(QWidget* window, ui::SettingsStore& store, capture::CaptureDocument& document,
                 ui::ReportWindow& rulesWindow, DiagramPanel& diagram, EventLog& log,
                 PlaceNavigator& navigator);

    // The rules file in use, empty without one.
    const QString& rulesFile() const { return m_file; }
    // The violations of the document's capture now, for the diagram's marks.
    std::vector<display::MarkedPlace> placesNow() const;
    const rules::RulesListing& listing() const { return m_listing; }
    const Actions& actions() const { return m_actions; }
    // Its entries of "&Sistema", in their order.
    QList<QAction*> menuActions() const {
        return {m_actions.load, m_actions.remove, m_actions.window};
    }

    // Reads the rules file at path, watches it and judges the capture; stores the path.
    void load(const QString& path);
    void chooseFile();
    void remove();
    void showWindow();
    // The window's line row was chosen: its violation, if it tells one, is shown, and the
    // violations become the list the navigator walks.
    void lineChosen(int row);

private:
    // Reads the file again; false, with its error told, when it cannot be used.
    bool read();
    void judge(bool raiseWindow);
    void watch();
    void fileTouched();
    void updateControls();
    void handPlaces();

    QWidget* m_window;
    Actions m_actions;
    ui::SettingsStore& m_store;
    capture::CaptureDocument& m_document;
    ui::ReportWindow& m_rulesWindow;
    DiagramPanel& m_diagram;
    EventLog& m_log;
    PlaceNavigator& m_navigator;
    QFileSystemWatcher m_watcher;
    QString m_file;
    // The file's bytes as last read: a touch that leaves them alone (another file written in
    // its folder, a save of the same text) reads nothing again.
    std::optional<QByteArray> m_readBytes;
    std::vector<rules::Rule> m_rules;
    bool m_readable = false;
    rules::RulesListing m_listing;
    bool m_listed = false;
};

} // namespace app
