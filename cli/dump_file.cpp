/*
 * Opens and parses Value Change Dump files, sorting failures into exceptions by whether the file,
 * its contents or the signal map is to blame. readDumpFile does the reading in either time mode;
 * readJudgedDump calls it in the dump's own units and turns the result into signals the timing
 * rules can judge, with notes for the report.
 */
#include "cli/dump_file.h"

#include "capture/capture_io.h"
#include "cli/reference_file.h"
#include "reports/comparison_report.h"

#include <QDir>
#include <QFile>

#include <fstream>

namespace cli {

namespace {

std::string shownName(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

} // namespace

void throwUnreadable(const QString& path, const std::string& reason) {
    throw capture::CaptureFileUnreadable("No se puede leer " + shownName(path) + ": " + reason);
}

vcd::VcdTimelines readDumpFile(const QString& path, const vcd::SignalMap& map, DumpTimes times,
                               const std::string& unusable) {
    // encodeName gives the path in the file system's own encoding, and binary mode hands the
    // parser the bytes unchanged.
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!in) {
        throwUnreadable(path, "no se puede abrir");
    }
    vcd::VcdTimelines read;
    try {
        read = times == DumpTimes::ItsOwnUnits ? vcd::readVcdInItsUnits(in, map)
                                               : vcd::readVcd(in, map);
    } catch (const vcd::VcdError& e) {
        // The stream is checked before the parser's error is believed: a read that breaks midway
        // cuts the text short, and the parser may then call a sound file malformed.
        if (in.bad()) {
            throwUnreadable(path, "error de lectura");
        }
        const std::string text = shownName(path) + ": " + e.what();
        // A signal the map does not find is a matter of how the command was called, so the message
        // leaves out the "unusable" ending kept for damaged files.
        if (e.kind == vcd::VcdError::Kind::Unmapped) {
            throw ReferenceUsageError(text);
        }
        throw capture::CaptureFileDamaged(text + "; " + unusable);
    }
    // A read that failed midway looks like the file's end: nothing short is used.
    if (in.bad()) {
        throwUnreadable(path, "error de lectura");
    }
    return read;
}

JudgedDump readJudgedDump(const std::string& path, const vcd::SignalMap& map) {
    vcd::VcdTimelines read =
        readDumpFile(QFile::decodeName(QByteArray::fromStdString(path)), map,
                     DumpTimes::ItsOwnUnits, "no es un VCD que se pueda juzgar");
    rules::Timelines timelines;
    for (std::size_t c = 0; c < timelines.size(); ++c) {
        // A channel with no signal name keeps its default-built timeline, so the rules do not see
        // it as read from the dump.
        if (read.signalNames[c]) {
            timelines[c] = std::move(read.channels[c]);
        }
    }
    JudgedDump dump{rules::dumpSignals(std::move(timelines), read.timescaleFs), read.signalNames,
                    reports::dumpReferenceNotes(read.signalNames, 0, "la captura")};
    // Added after dump is built because the unit's text comes from the clock that dumpSignals put
    // in dump.judged.
    dump.notes.push_back("Tiempos de la captura exactos, en pasos de " +
                         rules::unitText(dump.judged.clock));
    return dump;
}

} // namespace cli
