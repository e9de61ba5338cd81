#pragma once

#include "compare/comparison.h"
#include "compare/when_to_compare.h"
#include "navigation/place_walk.h"

#include <QList>
#include <QObject>

#include <optional>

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

class EventLog;
class PlaceNavigator;

// The comparison of the current capture with the reference, for the main window: it compares
// as compare::stepAfter says whenever the document's reference or capture or the settings
// change, logs one line per comparison and lists it in the "Diferencias" window, which it
// brings to the front. It drives "Quitar referencia", "Diferencias" and "Opciones de
// comparación…" of the "&Sistema" menu. The tolerance and the alignment live in the settings
// file's "Compare" section ("ToleranceUs", "Alignment"; see compare::storedAlignment); the settings
// are not changed while a probe command runs, since a download then has changed the options and not
// yet the tables.
class CaptureComparison : public QObject {
    Q_OBJECT
public:
    // Its commands, each an action that the window's menu shows.
    struct Actions {
        QAction* removeReference = nullptr; // "Quitar referencia"
        QAction* differences = nullptr;     // "Diferencias"
        QAction* settings = nullptr;        // "Opciones de comparación…"
    };

    // window: the parent of the dialogs it shows and of the object itself.
    // navigator: where the differences' places go, so a line of "Diferencias" (or F3) leads to
    // its edge in the diagram.
    CaptureComparison(QWidget* window, ui::SettingsStore& store, capture::CaptureDocument& document,
                      ui::ReportWindow& differencesWindow, EventLog& log,
                      PlaceNavigator& navigator);

    const Actions& actions() const { return m_actions; }
    // Its entries of "&Sistema", in their order: the navigator's keys walk the differences too.
    QList<QAction*> menuActions() const;
    const compare::ComparisonSettings& settings() const { return m_settings; }
    // The document's capture compared with its reference now, under the settings; none
    // without a reference.
    std::optional<compare::Comparison> compareDocument() const;

    // A reply from the probe is awaited (or no longer).
    void setProbeWaiting(bool waiting);

    void removeReference();
    void showDifferences();
    // Opens "Opciones de comparación" over the window, not waited for; its "Aceptar" applies.
    void editSettings();
    // Takes the settings, compares again when they changed, then stores them.
    void applySettings(const compare::ComparisonSettings& settings);

private:
    void follow(compare::ComparisonCause cause);
    void handPlaces();
    void lineChosen(int row);
    void updateControls();

    QWidget* m_window;
    Actions m_actions;
    ui::SettingsStore& m_store;
    capture::CaptureDocument& m_document;
    ui::ReportWindow& m_differencesWindow;
    EventLog& m_log;
    PlaceNavigator& m_navigator;
    compare::ComparisonSettings m_settings;
    // The row of "Diferencias" of the first difference: the table is the report's last lines.
    std::size_t m_firstDifferenceRow = 0;
    navigation::PlaceWalk::Entries m_places; // the differences' places, in their lines' order
    // A comparison is listed in the "Diferencias" window.
    bool m_listed = false;
    bool m_probeWaiting = false;
};

} // namespace app
