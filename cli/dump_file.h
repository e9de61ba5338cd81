#pragma once

#include "rules/judging.h"
#include "vcd/vcd_reader.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// How a dump's times are read: to the nearest tick, as a comparison lines them up with a
// capture's, or exactly in the dump's own units, as the timing rules judge them.
enum class DumpTimes { NearestTick, ItsOwnUnits };

// Throws capture::CaptureFileUnreadable: "No se puede leer PATH: reason".
[[noreturn]] void throwUnreadable(const QString& path, const std::string& reason);

// Reads a Value Change Dump file under map (each channel's --map NAME, empty where none is
// given). Throws capture::CaptureFileUnreadable for a file that cannot be read, or one whose
// read failed midway; capture::CaptureFileDamaged for a malformed one, with its line, ending
// "; " + unusable ("no es un VCD que se pueda comparar"); ReferenceUsageError for a dump whose
// signals the map does not find.
vcd::VcdTimelines readDumpFile(const QString& path, const vcd::SignalMap& map, DumpTimes times,
                               const std::string& unusable);

// A dump as check's CAPTURE: what the rules judge of it, at its own times, and what the report
// says of it (the signal that plays each channel, the unit its times count in).
struct JudgedDump {
    rules::CaptureSignals judged;
    std::array<std::optional<std::string>, capture::kChannelCount> signalNames;
    std::vector<std::string> notes;
};
JudgedDump readJudgedDump(const std::string& path, const vcd::SignalMap& map);

} // namespace cli
