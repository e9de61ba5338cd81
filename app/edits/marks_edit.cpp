/*
 * Swaps the document's whole list of marks between two stored copies; the first redo, run by the
 * push, is what makes the change.
 */
#include "app/edits/marks_edit.h"

#include "capture/capture_document.h"

#include <utility>

namespace app {

MarksEdit::MarksEdit(capture::CaptureDocument& document, capture::CaptureMarks before,
                     capture::CaptureMarks after, const QString& text)
    : QUndoCommand(text), m_document(document), m_before(std::move(before)),
      m_after(std::move(after)) {}

void MarksEdit::undo() {
    m_document.setMarks(m_before);
}

void MarksEdit::redo() {
    m_document.setMarks(m_after);
}

} // namespace app
