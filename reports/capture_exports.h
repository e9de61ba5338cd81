#pragma once

#include "capture/capture_marks.h"
#include "capture/channel_data.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace reports {

// Every way the capture is written to a file, one row each. The window's "Guardar" button and its
// "&Sistema" menu entries and quonstrel-cli's output options all read this table, so a new export
// is one writer and one row here (and its option's row in cli/option_table.cpp).
enum class CaptureExportId { ValuesReport, Diagram, Csv, Vcd, CaptureFile };
inline constexpr std::size_t kCaptureExportCount = 5;

struct CaptureExport {
    CaptureExportId id;
    std::string_view option; // quonstrel-cli's option that names its file
    // In the window: the menu entry's text and name (empty: none; "Guardar" is a designed
    // button), the save dialog's caption (empty: not written from the window), its filter and
    // its file's suffix, and the event log's line before the file's name.
    std::string_view menuEntry;
    std::string_view menuEntryName;
    std::string_view caption;
    std::string_view filter;
    std::string_view suffix;
    std::string_view logged;
    // The file's bytes, with the capture's marks where the format keeps them. None for the
    // diagram, which quonstrel-cli draws with Qt at its --scale.
    std::string (*write)(const capture::Channels& channels, const capture::CaptureMarks& marks);
};

// The rows, each at its id's place, in the order the command line lists the files it writes.
std::span<const CaptureExport> captureExports();
const CaptureExport& captureExport(CaptureExportId id);

// The values report as a file: its lines, each ended by "\n", and after them the marks' lines
// when there are any.
std::string valuesReportText(const capture::Channels& channels, const capture::CaptureMarks& marks);

} // namespace reports
