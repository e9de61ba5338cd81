#include "cli/png_renderer.h"

#include "cli/file_error.h"
#include "cli/png_renderer_entry.h"
#include "places/file_places.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <string>
#include <vector>

namespace cli {

namespace {

// The renderer's entry, from the first of its places that holds the library; nullptr with the
// reason in error when none opens.
PngRendererEntry openRenderer(std::string& error) {
    const std::vector<std::string> candidates =
        places::libraryFiles(kPngRendererFile, QCoreApplication::applicationDirPath().toStdString(),
                             QUONSTREL_LIBRARY_FROM_BIN);
    for (const std::string& candidate : candidates) {
        const QString path = QString::fromStdString(candidate);
        if (!QFileInfo::exists(path)) {
            continue;
        }
        // The library stays loaded to the end of the run (QLibrary does not unload it).
        QLibrary library(path);
        if (auto entry = reinterpret_cast<PngRendererEntry>(library.resolve(kPngRendererEntry))) {
            return entry;
        }
        error = path.toStdString() + ": " + library.errorString().toStdString();
        return nullptr;
    }
    error = candidates.front() + ": no existe";
    return nullptr;
}

} // namespace

DiagramPng renderDiagramPngInLibrary(const capture::Channels& channels, int scaleIndex) {
    static std::string openError;
    static const PngRendererEntry entry = openRenderer(openError);
    if (entry == nullptr) {
        throw FileError("No se puede cargar la biblioteca que dibuja el diagrama (" + openError +
                        ")");
    }
    PngRendering rendering;
    entry(channels, scaleIndex, rendering);
    if (!rendering.error.empty()) {
        throw FileError(rendering.error);
    }
    return rendering.diagram;
}

} // namespace cli
