/*
 * Draws the diagram across a C-linkage boundary, where a std::exception becomes text in
 * rendering.error, so the caller has to look at that field before it uses the picture.
 */
#include "cli/png_renderer_entry.h"

#include <QtGlobal>

#include <exception>

extern "C" Q_DECL_EXPORT void quonstrel_render_diagram_png(const capture::Channels& channels,
                                                           int scaleIndex,
                                                           cli::PngRendering& rendering) {
    try {
        rendering.diagram = cli::renderDiagramPng(channels, scaleIndex);
    } catch (const std::exception& e) {
        rendering.error = e.what();
    }
}

// The entry has the type the tool resolves it as.
static_assert(std::is_same_v<decltype(&quonstrel_render_diagram_png), cli::PngRendererEntry>);
