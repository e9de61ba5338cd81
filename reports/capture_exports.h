#pragma once

#include "capture/capture_marks.h"
#include "capture/channel_data.h"
// Every writer of reports/exports/, gathered by the build.
#include "reports/export_writers.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace reports {

// Every way the capture is written to a file, one row each. The window's "Guardar" button and its
// "&Sistema" menu entries and quonstrel-cli's output options all read this table, so a new export
// is its writer in reports/exports/ and its row here (and the line in cli/option_table.cpp that
// says after which commands the option goes).
struct CaptureExport {
    std::string_view option; // quonstrel-cli's option that names its file: the row's key
    // The option's lines in quonstrel-cli's usage text and manual page, without their
    // indentation.
    std::string_view help;
    // In the window: the menu entry's text and name (empty: none; "Guardar" is a designed
    // button), the save dialog's caption (empty: not written from the window), its filter and
    // its file's suffix, and the event log's line before the file's name.
    std::string_view menuEntry{};
    std::string_view menuEntryName{};
    std::string_view caption{};
    std::string_view filter{};
    std::string_view suffix{};
    std::string_view logged{};
    // The file's bytes, with the capture's marks where the format keeps them. None for the
    // diagram, which quonstrel-cli draws with Qt at its --scale.
    std::string (*write)(const capture::Channels& channels,
                         const capture::CaptureMarks& marks) = nullptr;
};

// The rows, in the order the command line lists the files it writes. A new export: its row here.
inline constexpr std::array kCaptureExports{
    CaptureExport{.option = "--report",
                  .help = "el informe de valores, línea a línea, en UTF-8",
                  .write = &valuesReportText},
    CaptureExport{.option = "--png",
                  .help =
                      "el diagrama de tiempos como lo dibuja \"Redibujar\" (de 32768 píxeles de\n"
                      "ancho como mucho; uno más ancho se escribe como sus primeras 1600 "
                      "columnas)"},
    CaptureExport{.option = "--csv",
                  .help =
                      "una línea por cada fila presente de cada canal activo: canal, fila, las\n"
                      "cuatro cuentas, los tiempos de ambos flancos y el pulso en microsegundos",
                  .menuEntry = "Exportar CSV…",
                  .menuEntryName = "exportCsvAction",
                  .caption = "Exportar CSV",
                  .filter = "CSV (*.csv)",
                  .suffix = "csv",
                  .logged = " > Exportada captura como CSV en ",
                  .write = &csvFileText},
    CaptureExport{.option = "--vcd",
                  .help = "un Value Change Dump (GTKWave, PulseView, sigrok): un hilo por canal\n"
                          "activo, \"Canal1\"..\"Canal3\", cada flanco en su tiempo exacto",
                  .menuEntry = "Exportar VCD…",
                  .menuEntryName = "exportVcdAction",
                  .caption = "Exportar VCD",
                  .filter = "Value Change Dump (*.vcd)",
                  .suffix = "vcd",
                  .logged = " > Exportada captura como VCD en ",
                  .write = &vcdFileText},
    CaptureExport{.option = "--save",
                  .help =
                      "el fichero de captura (.qcap) que leen show y \"Recuperar\" de la ventana",
                  .caption = "Guardar captura",
                  .filter = "Capturas de Quonstrel (*.qcap)",
                  .suffix = "qcap",
                  .logged = " > Guardada captura en ",
                  .write = &savedCaptureText},
};

// An export named by its option, as code that treats it apart names it ("--save"): a name that
// no row has does not compile.
class CaptureExportKey {
public:
    // Not explicit, so a key reads as its option: captureExport("--save").
    consteval CaptureExportKey(const char* option) : m_place(placeNamed(option)) {}
    consteval explicit CaptureExportKey(std::string_view option) : m_place(placeNamed(option)) {}
    constexpr std::size_t place() const { return m_place; }

private:
    static consteval std::size_t placeNamed(std::string_view option) {
        for (std::size_t place = 0; place < kCaptureExports.size(); ++place) {
            if (kCaptureExports[place].option == option) {
                return place;
            }
        }
        throw "no export has this option";
    }
    std::size_t m_place;
};

constexpr std::span<const CaptureExport> captureExports() {
    return kCaptureExports;
}
constexpr const CaptureExport& captureExport(CaptureExportKey key) {
    return kCaptureExports[key.place()];
}
// A row's place in the table.
inline std::size_t exportPlace(const CaptureExport& row) {
    return static_cast<std::size_t>(&row - kCaptureExports.data());
}

} // namespace reports
