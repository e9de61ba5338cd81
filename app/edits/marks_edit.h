#pragma once

#include "capture/capture_marks.h"

#include <QUndoCommand>

namespace capture {
class CaptureDocument;
}

namespace app {

// One change to the marks (put, moved, renamed, a note, removed) as an undoable step: the
// whole list before and after, so undoing gives back exactly what was there.
class MarksEdit : public QUndoCommand {
public:
    MarksEdit(capture::CaptureDocument& document, capture::CaptureMarks before,
              capture::CaptureMarks after, const QString& text);

    void undo() override;
    void redo() override;

private:
    capture::CaptureDocument& m_document;
    capture::CaptureMarks m_before;
    capture::CaptureMarks m_after;
};

} // namespace app
