#include "reports/capture_exports.h"

#include "capture/capture_file.h"
#include "reports/csv_export.h"
#include "reports/values_report.h"
#include "reports/vcd_export.h"

#include <array>

namespace reports {

namespace {

using enum CaptureExportId;

// A new export: its id above, its row here.
constexpr std::array<CaptureExport, kCaptureExportCount> kExports{{
    {ValuesReport, "--report", "", "", "", "", "", "", &valuesReportText},
    {Diagram, "--png", "", "", "", "", "", "", nullptr},
    {Csv, "--csv", "Exportar CSV…", "exportCsvAction", "Exportar CSV", "CSV (*.csv)", "csv",
     " > Exportada captura como CSV en ", &captureCsv},
    {Vcd, "--vcd", "Exportar VCD…", "exportVcdAction", "Exportar VCD", "Value Change Dump (*.vcd)",
     "vcd", " > Exportada captura como VCD en ", &captureVcd},
    {CaptureFile, "--save", "", "", "Guardar captura", "Capturas de Quonstrel (*.qcap)", "qcap",
     " > Guardada captura en ", &capture::captureFileText},
}};

} // namespace

std::span<const CaptureExport> captureExports() {
    return kExports;
}

const CaptureExport& captureExport(CaptureExportId id) {
    return kExports[static_cast<std::size_t>(id)];
}

std::string valuesReportText(const capture::Channels& channels) {
    std::string text;
    for (const std::string& line : valuesReport(channels)) {
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace reports
