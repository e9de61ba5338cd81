/*
 * Puts each way of writing the capture to a file in one constant table, where a row joins a
 * command line option and the window's texts to a function that turns channels and marks into the
 * file's contents. Callers walk the rows through a span or pick one by id, then call its writer.
 * The small adapters give writers of different shapes the one signature the table holds. Diagram
 * has a null writer, so test the pointer before calling it.
 */
#include "reports/capture_exports.h"

#include "capture/capture_file.h"
#include "reports/csv_export.h"
#include "reports/marks_report.h"
#include "reports/values_report.h"
#include "reports/vcd_export.h"

#include <array>

namespace reports {

namespace {

using enum CaptureExportId;

// The CSV has no place for marks.
std::string csvWithoutMarks(const capture::Channels& channels, const capture::CaptureMarks&) {
    return captureCsv(channels);
}

std::string vcdWithMarks(const capture::Channels& channels, const capture::CaptureMarks& marks) {
    return captureVcd(channels, marks);
}

std::string fileWithMarks(const capture::Channels& channels, const capture::CaptureMarks& marks) {
    return capture::captureFileText(channels, marks);
}

// A new export: its id above, its row here.
constexpr std::array<CaptureExport, kCaptureExportCount> kExports{{
    {ValuesReport, "--report", "", "", "", "", "", "", &valuesReportText},
    {Diagram, "--png", "", "", "", "", "", "", nullptr},
    {Csv, "--csv", "Exportar CSV…", "exportCsvAction", "Exportar CSV", "CSV (*.csv)", "csv",
     " > Exportada captura como CSV en ", &csvWithoutMarks},
    {Vcd, "--vcd", "Exportar VCD…", "exportVcdAction", "Exportar VCD", "Value Change Dump (*.vcd)",
     "vcd", " > Exportada captura como VCD en ", &vcdWithMarks},
    {CaptureFile, "--save", "", "", "Guardar captura", "Capturas de Quonstrel (*.qcap)", "qcap",
     " > Guardada captura en ", &fileWithMarks},
}};

} // namespace

std::span<const CaptureExport> captureExports() {
    return kExports;
}

// The id is itself the index and no range check is made, so the rows must stand in the order of
// the id values.
const CaptureExport& captureExport(CaptureExportId id) {
    return kExports[static_cast<std::size_t>(id)];
}

std::string valuesReportText(const capture::Channels& channels,
                             const capture::CaptureMarks& marks) {
    std::string text;
    for (const std::string& line : valuesReport(channels)) {
        text += line;
        text += '\n';
    }
    // marksReport answers an empty list with a "Marcas: ninguna" line, and this test keeps that
    // line out of the file.
    if (!marks.empty()) {
        for (const std::string& line : marksReport(marks)) {
            text += line;
            text += '\n';
        }
    }
    return text;
}

} // namespace reports
