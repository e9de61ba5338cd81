#pragma once

#include "capture/capture_document.h"

#include <QList>
#include <QObject>
#include <QUndoStack>

class QAction;
class QWidget;

namespace app {

// The history of what the user changed on the capture: the marks and the trims of "Editar
// Datos", each undoable with "Deshacer" (Ctrl+Z) and again with "Rehacer" (Ctrl+Y). A new
// capture (a download, a capture file) starts a new history.
class CaptureEdits : public QObject {
    Q_OBJECT
public:
    // window: the parent of the object and of its actions.
    CaptureEdits(QWidget* window, capture::CaptureDocument& document);

    QAction* undoAction() const { return m_undoAction; }
    QAction* redoAction() const { return m_redoAction; }
    // Its entries of "&Sistema", in their order.
    QList<QAction*> menuActions() const { return {m_undoAction, m_redoAction}; }
    QUndoStack& stack() { return m_stack; }

    // The marks from now on, as one step named text ("poner marca").
    void changeMarks(const capture::CaptureMarks& after, const QString& text);
    // A trim just made on the document, which held before, beforeSource and beforeMarks until
    // then.
    void trimMade(const capture::EdgeTables& before, const capture::CaptureSource& beforeSource,
                  const capture::CaptureMarks& beforeMarks);

private:
    capture::CaptureDocument& m_document;
    QUndoStack m_stack;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
};

} // namespace app
