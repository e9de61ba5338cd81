#pragma once

#include "capture/channel_data.h"

#include <QObject>
#include <QString>

class EventLog;
class QAction;
class QPushButton;
class QWidget;
namespace ui {
class SettingsStore;
}

// The capture on disk, for the main window: "Guardar" and "Recuperar", and the CSV and VCD
// exports of the "&Sistema" menu. File dialogs open in the folder last used, which the settings
// file keeps. Nothing reads or replaces the capture while the probe's reply is awaited, since
// a download then has changed the options and not yet the tables.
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
                 capture::Channels& channels, EventLog& log);

    // There is a capture to save and export from now on.
    void captureAvailable();
    // A command to the probe is under way (or no longer): nothing is read or saved meanwhile.
    void setProbeWaiting(bool waiting);

    void save();
    void load();
    void exportCsv();
    void exportVcd();

signals:
    // A capture file replaced the channels' options and tables.
    void captureLoaded();

private:
    struct Kind;
    void saveAs(const Kind& kind);
    QString startFolder() const;
    void rememberFolder(const QString& file);
    void updateControls();

    QWidget* m_window;
    Controls m_controls;
    ui::SettingsStore& m_store;
    capture::Channels& m_channels;
    EventLog& m_log;
    bool m_hasCapture = false;
    bool m_probeWaiting = false;
};
