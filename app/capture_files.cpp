#include "app/capture_files.h"

#include "app/log/event_log.h"
#include "capture/capture_document.h"
#include "capture/capture_file.h"
#include "capture/capture_io.h"
#include "reports/csv_export.h"
#include "reports/vcd_export.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/settings_store.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QWidget>

namespace {
const QString kSection = QStringLiteral("Common Settings");
const QString kLastFolder = QStringLiteral("LastFolder");
const QString kCaptureFilter = QStringLiteral("Capturas de Quonstrel (*.qcap)");
const QString kCaptureSuffix = QStringLiteral("qcap");
// The name a save dialog proposes, before its suffix.
const QString kProposedName = QStringLiteral("captura");

QString shownName(const QString& path) {
    return QDir::toNativeSeparators(path);
}
} // namespace

// What each save writes and says: its dialog, its file's suffix, its log line and its text.
struct CaptureFiles::Kind {
    const char* caption;
    QString filter;
    QString suffix;
    const char* logged; // followed by the file's name
    std::string (*text)(const capture::CaptureDocument&);
    // The file keeps the document's marks, which are saved then.
    bool keepsMarks = false;
};

// A capture file chosen in a dialog and read whole.
struct CaptureFiles::ChosenCapture {
    QString path;
    capture::SavedCapture saved;
};

namespace {
std::string captureText(const capture::CaptureDocument& document) {
    return capture::captureFileText(document.channels(), document.marks());
}
std::string csvText(const capture::CaptureDocument& document) {
    return reports::captureCsv(document.channels());
}
std::string vcdText(const capture::CaptureDocument& document) {
    return reports::captureVcd(document.channels(), document.marks());
}
} // namespace

CaptureFiles::CaptureFiles(QWidget* window, const Controls& controls, ui::SettingsStore& store,
                           capture::CaptureDocument& document, EventLog& log)
    : QObject(window), m_window(window), m_controls(controls), m_store(store), m_document(document),
      m_log(log) {
    setObjectName(QStringLiteral("captureFiles"));
    ui::onClick(m_controls.saveButton, this, &CaptureFiles::save);
    ui::onClick(m_controls.loadButton, this, &CaptureFiles::load);
    ui::onTrigger(m_controls.exportCsvAction, m_window, this, &CaptureFiles::exportCsv);
    ui::onTrigger(m_controls.exportVcdAction, m_window, this, &CaptureFiles::exportVcd);
    ui::onTrigger(m_controls.loadReferenceAction, m_window, this, &CaptureFiles::loadReference);
    connect(&m_document, &capture::CaptureDocument::edgeTablesReplaced, this,
            &CaptureFiles::updateControls);
    updateControls();
}

void CaptureFiles::setProbeWaiting(bool waiting) {
    m_probeWaiting = waiting;
    updateControls();
}

void CaptureFiles::updateControls() {
    const bool canSave = m_document.hasCapture() && !m_probeWaiting;
    m_controls.saveButton->setEnabled(canSave);
    m_controls.exportCsvAction->setEnabled(canSave);
    m_controls.exportVcdAction->setEnabled(canSave);
    m_controls.loadButton->setEnabled(!m_probeWaiting);
    m_controls.loadReferenceAction->setEnabled(!m_probeWaiting);
}

// The folder last used when it is still there, else the user's home.
QString CaptureFiles::startFolder() const {
    const QString stored = m_store.readString(kSection, kLastFolder, QString());
    return !stored.isEmpty() && QFileInfo(stored).isDir() ? stored : QDir::homePath();
}

// Kept only when the settings file gives it back as it is: a folder with a line break in its
// name would otherwise add a made-up key to the file.
void CaptureFiles::rememberFolder(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    if (ui::SettingsStore::keepsExactly(folder)) {
        m_store.writeString(kSection, kLastFolder, folder);
    }
}

void CaptureFiles::saveAs(const Kind& kind) {
    const ui::FileChoice choice{QString::fromUtf8(kind.caption),
                                QDir(startFolder()).filePath(kProposedName + '.' + kind.suffix),
                                kind.filter, kind.suffix};
    const QString path = ui::Dialogs::instance().saveFileName(m_window, choice);
    if (path.isEmpty()) {
        return;
    }
    capture::writeFileWhole(path, QByteArray::fromStdString(kind.text(m_document)));
    if (kind.keepsMarks) {
        m_document.marksWereSaved();
    }
    m_log.logEvent(EventLog::now() + QString::fromUtf8(kind.logged) + shownName(path),
                   EventLog::kWhite);
    rememberFolder(path);
}

void CaptureFiles::save() {
    saveAs({"Guardar captura", kCaptureFilter, kCaptureSuffix, " > Guardada captura en ",
            &captureText, true});
}

void CaptureFiles::exportCsv() {
    saveAs({"Exportar CSV", QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"),
            " > Exportada captura como CSV en ", &csvText});
}

void CaptureFiles::exportVcd() {
    saveAs({"Exportar VCD", QStringLiteral("Value Change Dump (*.vcd)"), QStringLiteral("vcd"),
            " > Exportada captura como VCD en ", &vcdText});
}

// None when the dialog is cancelled. A file that holds no sound capture raises its error, so
// nothing is replaced.
std::optional<CaptureFiles::ChosenCapture> CaptureFiles::readChosenCapture(const QString& caption) {
    const ui::FileChoice choice{caption, startFolder(),
                                kCaptureFilter + QStringLiteral(";;Todos los ficheros (*)"),
                                kCaptureSuffix};
    const QString path = ui::Dialogs::instance().openFileName(m_window, choice);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return ChosenCapture{path, capture::readSavedCapture(path)};
}

void CaptureFiles::load() {
    if (m_replaceGuard && !m_replaceGuard()) {
        return;
    }
    const std::optional<ChosenCapture> chosen =
        readChosenCapture(QStringLiteral("Recuperar captura"));
    if (!chosen) {
        return;
    }
    m_log.logEvent(EventLog::now() + QStringLiteral(" > Recuperada captura de ") +
                       shownName(chosen->path),
                   EventLog::kWhite);
    m_document.replaceCapture(chosen->saved.channels,
                              {capture::CaptureSource::Kind::File, chosen->path},
                              chosen->saved.marks);
    rememberFolder(chosen->path);
}

void CaptureFiles::loadReference() {
    const std::optional<ChosenCapture> chosen =
        readChosenCapture(QStringLiteral("Comparar con captura"));
    if (!chosen) {
        return;
    }
    m_log.logEvent(EventLog::now() + QStringLiteral(" > Referencia para comparar: ") +
                       shownName(chosen->path),
                   EventLog::kWhite);
    m_document.setReference(chosen->saved.channels, chosen->path, chosen->saved.marks);
    rememberFolder(chosen->path);
}
