#pragma once

#include "capture/channel_data.h"
#include "cli/diagram_png.h"

#include <string>

// The one function the PNG renderer library exports. The tool opens the library only for
// --png, so every other command starts without Qt Gui and the libraries it pulls in. The entry
// has C linkage so it is found by name, and it throws nothing across the library's edge: what
// went wrong comes back as the message of the FileError it stands for.
namespace cli {

inline constexpr const char* kPngRendererFile = "quonstrel-png.so";
inline constexpr const char* kPngRendererEntry = "quonstrel_render_diagram_png";

struct PngRendering {
    DiagramPng diagram;
    std::string error; // empty when diagram holds the picture (UTF-8)
};

extern "C" {
using PngRendererEntry = void (*)(const capture::Channels& channels, int scaleIndex,
                                  PngRendering& rendering);
}

} // namespace cli
