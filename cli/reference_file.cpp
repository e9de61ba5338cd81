#include "cli/reference_file.h"

#include "capture/capture_io.h"
#include "reports/comparison_report.h"
#include "vcd/vcd_reader.h"

#include <QDir>
#include <QFile>

#include <fstream>

namespace cli {

namespace {

std::string shownName(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

[[noreturn]] void unreadable(const QString& path, const std::string& reason) {
    throw capture::CaptureFileUnreadable("No se puede leer " + shownName(path) + ": " + reason);
}

// Enough of a file to tell a dump from a capture file.
std::string firstBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        unreadable(path, file.errorString().toStdString());
    }
    const QByteArray bytes = file.read(64);
    if (file.error() != QFileDevice::NoError) {
        unreadable(path, file.errorString().toStdString());
    }
    return bytes.toStdString();
}

ReferenceTimeline dumpReference(const QString& path,
                                const std::array<std::string, capture::kChannelCount>& map,
                                const std::string& which) {
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!in) {
        unreadable(path, "no se puede abrir");
    }
    vcd::VcdTimelines read;
    try {
        read = vcd::readVcd(in, map);
    } catch (const vcd::VcdError& e) {
        if (in.bad()) {
            unreadable(path, "error de lectura");
        }
        const std::string text = shownName(path) + ": " + e.what();
        if (e.kind == vcd::VcdError::Kind::Unmapped) {
            throw ReferenceUsageError(text);
        }
        throw capture::CaptureFileDamaged(text + "; no es un VCD que se pueda comparar");
    }
    // A read that failed midway looks like the file's end: nothing short is compared.
    if (in.bad()) {
        unreadable(path, "error de lectura");
    }
    compare::ChannelLevels levels;
    for (std::size_t c = 0; c < levels.size(); ++c) {
        if (read.signalNames[c]) {
            levels[c] = std::move(read.channels[c]);
        }
    }
    ReferenceTimeline reference{compare::levelsSide(levels), {}};
    reference.notes = reports::dumpReferenceNotes(read.signalNames, read.largestRoundingFs, which);
    return reference;
}

} // namespace

ReferenceTimeline readReference(const std::string& path,
                                const std::array<std::string, capture::kChannelCount>& map) {
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    if (vcd::looksLikeVcd(firstBytes(file))) {
        return dumpReference(file, map, "la referencia");
    }
    return {compare::captureSide(capture::readCaptureFile(file)), {}};
}

bool isDumpFile(const std::string& path) {
    return vcd::looksLikeVcd(firstBytes(QFile::decodeName(QByteArray::fromStdString(path))));
}

ReferenceTimeline readCurrentDump(const std::string& path,
                                  const std::array<std::string, capture::kChannelCount>& map) {
    return dumpReference(QFile::decodeName(QByteArray::fromStdString(path)), map, "la actual");
}

} // namespace cli
