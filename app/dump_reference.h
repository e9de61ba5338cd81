#pragma once

#include "vcd/vcd_reader.h"

#include <QObject>
#include <QString>

class QWidget;
namespace capture {
class CaptureDocument;
}
namespace ui {
class SettingsStore;
}

namespace app {

class EventLog;

// A Value Change Dump as the reference of "Comparar con captura…": its signals are chosen in
// "Señales del VCD" (the last choice for each file kept in the settings file's
// "ReferenceSignals" section), then its levels are read and become the document's reference,
// drawn and compared as a capture file's are.
class DumpReference : public QObject {
    Q_OBJECT
public:
    // window: the parent of the dialog and of the object itself.
    DumpReference(QWidget* window, ui::SettingsStore& store, capture::CaptureDocument& document,
                  EventLog& log);

    // Whether the file's content is a dump's (not its name); throws when it cannot be read.
    static bool isDump(const QString& path);

    // Opens "Señales del VCD" over the window, not waited for; "Aceptar" loads the dump with
    // the signals chosen. A header that cannot be read throws before any dialog.
    void choose(const QString& path);
    // Reads the dump under map and makes it the reference; a malformed file throws, and the
    // reference stays as it was.
    void load(const QString& path, const vcd::SignalMap& map);

private:
    vcd::SignalMap remembered(const QString& path) const;
    void remember(const QString& path, const vcd::SignalMap& map);

    QWidget* m_window;
    ui::SettingsStore& m_store;
    capture::CaptureDocument& m_document;
    EventLog& m_log;
};

} // namespace app
