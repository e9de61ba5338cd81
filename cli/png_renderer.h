#pragma once

#include "capture/channel_data.h"
#include "cli/diagram_png.h"

// The diagram as PNG through the renderer library (cli/png_renderer_entry.h), opened on the
// first use from beside the tool or from the installed library folder and kept open. Throws
// FileError when the library cannot be opened or the diagram cannot be made.
namespace cli {

DiagramPng renderDiagramPngInLibrary(const capture::Channels& channels, int scaleIndex);

} // namespace cli
