/*
 * Reads the sides of a comparison into a ReferenceTimeline. For a reference the first bytes choose
 * the path: a dump goes through dumpReference, which applies the channel map and makes the notes,
 * and anything else is read as a capture file, without the map or notes. readCurrentDump skips
 * that test, so its caller settles beforehand, as with isDumpFile, that the file is a dump.
 */
#include "cli/reference_file.h"

#include "capture/capture_io.h"
#include "cli/dump_file.h"
#include "reports/comparison_report.h"
#include "vcd/vcd_reader.h"

#include <QFile>

namespace cli {

namespace {

// Enough of a file to tell a dump from a capture file.
std::string firstBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throwUnreadable(path, file.errorString().toStdString());
    }
    // A file shorter than 64 bytes gives what it has. A failed read can also come back empty, so
    // the error is checked apart.
    const QByteArray bytes = file.read(64);
    if (file.error() != QFileDevice::NoError) {
        throwUnreadable(path, file.errorString().toStdString());
    }
    return bytes.toStdString();
}

ReferenceTimeline dumpReference(const QString& path,
                                const std::array<std::string, capture::kChannelCount>& map,
                                const std::string& which) {
    vcd::VcdTimelines read =
        readDumpFile(path, map, DumpTimes::NearestTick, "no es un VCD que se pueda comparar");
    compare::ChannelLevels levels;
    // A channel that no signal plays keeps its default entry instead of taking over whatever the
    // reader left for it.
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
