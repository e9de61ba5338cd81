/*
 * Holds a trim as two full snapshots of tables, source and marks, and restores either one.
 */
#include "app/edits/trim_edit.h"

#include <utility>

namespace app {

// The state after the trim is read from the document here, so the step must be built once the trim
// is made and before anything else changes.
TrimEdit::TrimEdit(capture::CaptureDocument& document, capture::EdgeTables before,
                   capture::CaptureSource beforeSource, capture::CaptureMarks beforeMarks)
    : QUndoCommand(QStringLiteral("recorte de Editar Datos")), m_document(document),
      m_before(std::move(before)), m_beforeSource(std::move(beforeSource)),
      m_beforeMarks(std::move(beforeMarks)), m_after(capture::edgeTablesOf(document.channels())),
      m_afterSource(document.source()), m_afterMarks(document.marks()) {}

void TrimEdit::undo() {
    m_document.restoreEdgeTables(m_before, m_beforeSource);
    m_document.setMarks(m_beforeMarks);
}

void TrimEdit::redo() {
    // Skips just the redo that push runs; later ones follow an undo and restore the snapshot.
    if (m_made) {
        m_made = false;
        return;
    }
    m_document.restoreEdgeTables(m_after, m_afterSource);
    m_document.setMarks(m_afterMarks);
}

} // namespace app
