/*
 * Turns a Value Change Dump into the document's reference capture. choose reads the file's signal
 * names and opens a dialog over them; accepting it runs load, which opens the file again, reads
 * its levels under the chosen map and hands a ReferenceCapture to the document. No stream stays
 * open while the dialog is up. The chosen names go to the settings store under keys made from the
 * file's path, and come back as the basis of the next proposal for that file.
 */
#include "app/dump_reference.h"

#include "app/log/event_log.h"
#include "capture/capture_document.h"
#include "reports/comparison_report.h"
#include "reports/ui/signal_map_dialog.h"
#include "ui/guarded.h"
#include "ui/settings_store.h"
#include "vcd/signal_choice.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <fstream>
#include <stdexcept>

namespace app {

namespace {

const QString kSection = QStringLiteral("ReferenceSignals");

std::string shownName(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

// A key per file and channel: the file's absolute path as a digest, since a path may hold what
// a key may not ("=", "]", a line break).
QString channelKey(const QString& path, std::size_t channel) {
    // The key depends on the path, not the content: a file that is moved or renamed starts without
    // remembered names, while a relative and an absolute spelling of one path share them.
    const QByteArray digest = QCryptographicHash::hash(QFileInfo(path).absoluteFilePath().toUtf8(),
                                                       QCryptographicHash::Sha1);
    // Sixteen hex digits of the digest, then the channel counted from 1: channel 0 ends in "_1".
    // Changing either part orphans the names already stored.
    return QString::fromLatin1(digest.toHex().left(16)) + QStringLiteral("_%1").arg(channel + 1);
}

std::ifstream opened(const QString& path) {
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!in) {
        throw std::runtime_error("No se puede leer " + shownName(path));
    }
    return in;
}

// Puts the file's name before the reader's message and throws it as a runtime_error, so callers
// get one kind of error that says which file failed.
[[noreturn]] void refused(const QString& path, const std::exception& e) {
    throw std::runtime_error(shownName(path) + ": " + e.what());
}

} // namespace

DumpReference::DumpReference(QWidget* window, ui::SettingsStore& store,
                             capture::CaptureDocument& document, EventLog& log)
    : QObject(window), m_window(window), m_store(store), m_document(document), m_log(log) {
    setObjectName(QStringLiteral("dumpReference"));
}

bool DumpReference::isDump(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("No se puede leer " + shownName(path) + ": " +
                                 file.errorString().toStdString());
    }
    // The first 64 bytes decide, so a large file costs no more than a small one; a shorter file
    // gives what it has.
    return vcd::looksLikeVcd(file.read(64).toStdString());
}

void DumpReference::choose(const QString& path) {
    std::vector<std::string> names;
    try {
        std::ifstream in = opened(path);
        names = vcd::readSignalNames(in);
    } catch (const vcd::VcdError& e) {
        refused(path, e);
    }
    auto* dialog =
        new reports::SignalMapDialog(QString::fromStdString(shownName(path)), names,
                                     vcd::proposedMap(names, remembered(path)), m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open returns at once, so this runs after choose has ended: path is captured by value, and
    // load's exceptions are dealt with here because choose's caller can no longer catch them.
    connect(dialog, &QDialog::accepted, this, [this, dialog, path] {
        const vcd::SignalMap map = dialog->map();
        ui::guarded(m_window, [this, &path, &map] { load(path, map); });
    });
    dialog->open();
}

void DumpReference::load(const QString& path, const vcd::SignalMap& map) {
    vcd::VcdTimelines read;
    try {
        std::ifstream in = opened(path);
        read = vcd::readVcd(in, map);
        // A device error ends the reading much as the end of the file does, so it is asked for
        // explicitly; otherwise a cut-off dump could pass for a whole one.
        if (in.bad()) {
            throw std::runtime_error("No se puede leer " + shownName(path));
        }
    } catch (const vcd::VcdError& e) {
        refused(path, e);
    }
    capture::ReferenceCapture reference;
    reference.filePath = path;
    reference.dumpLevels.emplace();
    for (std::size_t c = 0; c < read.channels.size(); ++c) {
        // A channel with no signal mapped to it keeps its default entry in dumpLevels.
        if (read.signalNames[c]) {
            (*reference.dumpLevels)[c] = std::move(read.channels[c]);
        }
    }
    reference.notes = reports::dumpReferenceNotes(read.signalNames, read.largestRoundingFs);
    // Reading is over by now, so a file that failed has changed neither the remembered names nor
    // the reference.
    remember(path, map);
    m_log.logEvent(EventLog::now() + QStringLiteral(" > Referencia para comparar: ") +
                       QString::fromStdString(shownName(path)),
                   EventLog::kWhite);
    m_document.setReference(std::move(reference));
}

vcd::SignalMap DumpReference::remembered(const QString& path) const {
    vcd::SignalMap map;
    for (std::size_t c = 0; c < map.size(); ++c) {
        map[c] = m_store.readString(kSection, channelKey(path, c), QString()).toStdString();
    }
    return map;
}

void DumpReference::remember(const QString& path, const vcd::SignalMap& map) {
    for (std::size_t c = 0; c < map.size(); ++c) {
        const QString name = QString::fromStdString(map[c]);
        // A name the file would not give back as it is (a line break in it) is not kept.
        if (ui::SettingsStore::keepsExactly(name)) {
            m_store.writeString(kSection, channelKey(path, c), name);
        }
    }
}

} // namespace app
