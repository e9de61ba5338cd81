#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QWidget;
namespace capture {
class CaptureDocument;
}
namespace reports {
struct CaptureExport;
}
namespace ui {
class SettingsStore;
}

namespace app {

class DumpReference;
class EventLog;

// The capture on disk, for the main window: "Guardar" and "Recuperar", and the CSV and VCD
// exports and the reference ("Comparar con captura…") of the "&Sistema" menu, over the capture
// document. File dialogs open in the folder last used, which the settings file keeps. Saving
// works once the document holds a capture. Nothing reads or replaces the capture or the
// reference while the probe's reply is awaited, since a download then has changed the options
// and not yet the tables.
class CaptureFiles : public QObject {
    Q_OBJECT
public:
    // Its commands, each an action that the window shows on a designed button or in its menu.
    struct Actions {
        QAction* save = nullptr;          // "Guardar"
        QAction* load = nullptr;          // "Recuperar"
        QAction* loadReference = nullptr; // "Comparar con captura…"
    };

    // window: the parent of the dialogs it shows and of the object itself.
    CaptureFiles(QWidget* window, ui::SettingsStore& store, capture::CaptureDocument& document,
                 EventLog& log);

    const Actions& actions() const { return m_actions; }

    // A command to the probe is under way (or no longer): nothing is read or saved meanwhile.
    void setProbeWaiting(bool waiting);

    // Asked before "Recuperar" replaces the capture; false leaves it.
    void setReplaceGuard(std::function<bool()> guard) { m_replaceGuard = std::move(guard); }
    void save();
    void load();
    // A capture file read as the document's reference, with the refusals of load().
    void loadReference();
    // The menu's entries of the exports of reports::captureExports(), in its order: made and
    // enabled here, shown where the window puts them.
    const QList<QAction*>& exportActions() const { return m_exportActions; }

private:
    struct ChosenCapture;
    void saveAs(const reports::CaptureExport& kind);
    std::optional<ChosenCapture> readChosenCapture(const QString& caption);
    QString startFolder() const;
    void rememberFolder(const QString& file);
    void updateControls();

    QWidget* m_window;
    Actions m_actions;
    ui::SettingsStore& m_store;
    capture::CaptureDocument& m_document;
    EventLog& m_log;
    DumpReference* m_dumpReference; // a dump chosen as the reference
    QList<QAction*> m_exportActions;
    bool m_probeWaiting = false;
    std::function<bool()> m_replaceGuard;
};

} // namespace app
