#include "app/capture_files.h"

#include "app/dump_reference.h"
#include "app/log/event_log.h"
#include "capture/capture_document.h"
#include "capture/capture_file.h"
#include "capture/capture_io.h"
#include "reports/capture_exports.h"
#include "ui/dialogs.h"
#include "ui/file_places.h"
#include "ui/guarded.h"
#include "ui/settings_store.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <stdexcept>

namespace app {

namespace {
const QString kSection = QStringLiteral("Common Settings");
const QString kLastFolder = QStringLiteral("LastFolder");
// The capture file, as "Guardar" writes it and "Recuperar" reads it.
const reports::CaptureExport& kCaptureFile = reports::captureExport("--save");
// A reference is a capture file or a Value Change Dump.
const QString kReferenceFilter = QStringLiteral("Capturas y Value Change Dumps (*.qcap *.vcd)");
// The name a save dialog proposes, before its suffix.
const QString kProposedName = QStringLiteral("captura");

QString shownName(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The serial trace is written over whatever file has its name when the port closes: a file
// saved there, or one the trace's name leads to, would be lost.
bool isTraceFile(const QString& path) {
    const QFileInfo chosen(path);
    const QFileInfo trace(ui::traceFilePath());
    return chosen.absoluteFilePath() == trace.absoluteFilePath() ||
           (chosen.exists() && trace.exists() &&
            chosen.canonicalFilePath() == trace.canonicalFilePath());
}
} // namespace

// A capture file chosen in a dialog and read whole.
struct CaptureFiles::ChosenCapture {
    QString path;
    capture::SavedCapture saved;
};

CaptureFiles::CaptureFiles(QWidget* window, ui::SettingsStore& store,
                           capture::CaptureDocument& document, EventLog& log)
    : QObject(window), m_window(window), m_store(store), m_document(document), m_log(log),
      m_dumpReference(new DumpReference(window, store, document, log)) {
    setObjectName(QStringLiteral("captureFiles"));
    const auto command = [this](const char* name, const QString& text,
                                void (CaptureFiles::*handler)()) {
        auto* made = new QAction(text, this);
        made->setObjectName(QString::fromLatin1(name));
        ui::onTrigger(made, m_window, this, handler);
        return made;
    };
    m_actions = {
        command("saveAction", QStringLiteral("Guardar"), &CaptureFiles::save),
        command("loadAction", QStringLiteral("Recuperar"), &CaptureFiles::load),
        command("loadReferenceAction", QStringLiteral("Comparar con captura…"),
                &CaptureFiles::loadReference),
    };
    for (const reports::CaptureExport& kind : reports::captureExports()) {
        if (kind.menuEntry.empty()) {
            continue;
        }
        auto* action = new QAction(QString::fromUtf8(kind.menuEntry), this);
        action->setObjectName(QString::fromUtf8(kind.menuEntryName));
        ui::connectGuarded(
            action, &QAction::triggered, this, [this, &kind] { saveAs(kind); }, m_window);
        m_exportActions.append(action);
    }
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
    m_actions.save->setEnabled(canSave);
    for (QAction* action : m_exportActions) {
        action->setEnabled(canSave);
    }
    m_actions.load->setEnabled(!m_probeWaiting);
    m_actions.loadReference->setEnabled(!m_probeWaiting);
}

// The folder last used when it is still there, else the user's home.
QString CaptureFiles::startFolder() const {
    const QString stored = m_store.readString(kSection, kLastFolder, QString());
    // Checked at each dialog and not once at the start, since the folder may be deleted or
    // unmounted while the program runs.
    return !stored.isEmpty() && QFileInfo(stored).isDir() ? stored : QDir::homePath();
}

// Kept only when the settings file gives it back as it is: a folder with a line break in its
// name would otherwise add a made-up key to the file.
void CaptureFiles::rememberFolder(const QString& file) {
    // Drops the file's name: /home/a/x.qcap is remembered as /home/a.
    const QString folder = QFileInfo(file).absolutePath();
    if (ui::SettingsStore::keepsExactly(folder)) {
        m_store.writeString(kSection, kLastFolder, folder);
    }
}

void CaptureFiles::saveAs(const reports::CaptureExport& kind) {
    const QString suffix = QString::fromUtf8(kind.suffix);
    const ui::FileChoice choice{QString::fromUtf8(kind.caption),
                                QDir(startFolder()).filePath(kProposedName + '.' + suffix),
                                QString::fromUtf8(kind.filter), suffix};
    const QString path = ui::Dialogs::instance().saveFileName(m_window, choice);
    if (path.isEmpty()) {
        return;
    }
    if (isTraceFile(path)) {
        throw std::runtime_error("No se puede escribir " + shownName(path).toStdString() +
                                 ": es el fichero de traza de la línea serie, que se escribe al "
                                 "cerrar el puerto; elija otro nombre");
    }
    capture::writeFileWhole(
        path, QByteArray::fromStdString(kind.write(m_document.channels(), m_document.marks())));
    // The capture file keeps the document's marks, which are saved then.
    if (&kind == &kCaptureFile) {
        m_document.marksWereSaved();
    }
    m_log.logEvent(EventLog::now() + QString::fromUtf8(kind.logged) + shownName(path),
                   EventLog::kWhite);
    rememberFolder(path);
}

void CaptureFiles::save() {
    saveAs(kCaptureFile);
}

// None when the dialog is cancelled. A file that holds no sound capture raises its error, so
// nothing is replaced.
std::optional<CaptureFiles::ChosenCapture> CaptureFiles::readChosenCapture(const QString& caption) {
    const ui::FileChoice choice{caption, startFolder(),
                                QString::fromUtf8(kCaptureFile.filter) +
                                    QStringLiteral(";;Todos los ficheros (*)"),
                                QString::fromUtf8(kCaptureFile.suffix)};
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
    const ui::FileChoice choice{QStringLiteral("Comparar con captura"), startFolder(),
                                kReferenceFilter + QStringLiteral(";;") +
                                    QString::fromUtf8(kCaptureFile.filter) +
                                    QStringLiteral(";;Value Change Dump (*.vcd);;Todos los "
                                                   "ficheros (*)"),
                                QString::fromUtf8(kCaptureFile.suffix)};
    const QString path = ui::Dialogs::instance().openFileName(m_window, choice);
    if (path.isEmpty()) {
        return;
    }
    // A dump goes through the choice of its signals; told by its content, not its name.
    if (DumpReference::isDump(path)) {
        rememberFolder(path);
        m_dumpReference->choose(path);
        return;
    }
    const capture::SavedCapture saved = capture::readSavedCapture(path);
    m_log.logEvent(EventLog::now() + QStringLiteral(" > Referencia para comparar: ") +
                       shownName(path),
                   EventLog::kWhite);
    m_document.setReference(saved.channels, path, saved.marks);
    rememberFolder(path);
}

} // namespace app
