#pragma once

#include "capture/capture_document.h"

#include <QUndoCommand>

namespace app {

// A trim of "Editar Datos" as an undoable step: the tables, source and marks (which the origin
// adjustment moves) before and after it, so undoing gives back every row as it was. The trim is
// already made when the step is kept, so the first redo (QUndoStack::push) changes nothing.
class TrimEdit : public QUndoCommand {
public:
    TrimEdit(capture::CaptureDocument& document, capture::EdgeTables before,
             capture::CaptureSource beforeSource, capture::CaptureMarks beforeMarks);

    void undo() override;
    void redo() override;

private:
    capture::CaptureDocument& m_document;
    capture::EdgeTables m_before;
    capture::CaptureSource m_beforeSource;
    capture::CaptureMarks m_beforeMarks;
    capture::EdgeTables m_after;
    capture::CaptureSource m_afterSource;
    capture::CaptureMarks m_afterMarks;
    bool m_made = true;
};

} // namespace app
