#pragma once

#include <QObject>
#include <QString>

class EventLog;
class QAction;
class QPushButton;
class QWidget;
namespace capture {
class CaptureDocument;
}
namespace ui {
class SettingsStore;
}

// The capture on disk, for the main window: "Guardar" and "Recuperar", and the CSV and VCD
// exports of the "&Sistema" menu, over the capture document. File dialogs open in the folder
// last used, which the settings file keeps. Saving works once the document holds a capture.
// Nothing reads or replaces the capture while the probe's reply is awaited, since a download
// then has changed the options and not yet the tables.
class CaptureFiles : public QObject {
    Q_OBJECT
public:
    // The controls it drives, made by the window's layout.
    struct Controls {
        QPushButton* saveButton = nullptr;
        QPushButton* loadButton = nullptr;
        QAction* exportCsvAction = nullptr;
        QAction* exportVcdAction = nullptr;
    };

    // window: the parent of the dialogs it shows and of the object itself.
    CaptureFiles(QWidget* window, const Controls& controls, ui::SettingsStore& store,
                 capture::CaptureDocument& document, EventLog& log);

    // A command to the probe is under way (or no longer): nothing is read or saved meanwhile.
    void setProbeWaiting(bool waiting);

    void save();
    void load();
    void exportCsv();
    void exportVcd();

private:
    struct Kind;
    void saveAs(const Kind& kind);
    QString startFolder() const;
    void rememberFolder(const QString& file);
    void updateControls();

    QWidget* m_window;
    Controls m_controls;
    ui::SettingsStore& m_store;
    capture::CaptureDocument& m_document;
    EventLog& m_log;
    bool m_probeWaiting = false;
};
