/*
 * Keeps the undo stack of the capture's marks and trims, and offers it as two actions with
 * window-wide shortcuts. Changes to marks are made by pushing a step, whereas a trim is pushed
 * after the document already has it.
 */
#include "app/edits/capture_edits.h"

#include "app/edits/marks_edit.h"
#include "app/edits/trim_edit.h"

#include <QAction>
#include <QWidget>

namespace app {

CaptureEdits::CaptureEdits(QWidget* window, capture::CaptureDocument& document)
    : QObject(window), m_document(document) {
    setObjectName(QStringLiteral("captureEdits"));
    m_undoAction = m_stack.createUndoAction(this, QStringLiteral("Deshacer"));
    m_undoAction->setObjectName(QStringLiteral("undoAction"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction = m_stack.createRedoAction(this, QStringLiteral("Rehacer"));
    m_redoAction->setObjectName(QStringLiteral("redoAction"));
    // Ctrl+Y, and the desktop's own redo key where that is another (Ctrl+Shift+Z); one key
    // given twice would make the shortcut ambiguous.
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo)) {
        if (!redoKeys.contains(key)) {
            redoKeys << key;
        }
    }
    m_redoAction->setShortcuts(redoKeys);
    for (QAction* action : {m_undoAction, m_redoAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works only once its action belongs to a widget, so the window gets both
        // whether or not a menu shows them.
        window->addAction(action);
    }
    // The steps hold tables and marks of the capture they were made on; undoing one later would
    // put those over the new capture.
    connect(&m_document, &capture::CaptureDocument::newCapture, this, [this] { m_stack.clear(); });
}

void CaptureEdits::changeMarks(const capture::CaptureMarks& after, const QString& text) {
    // Sorted before comparing, so a list that differs only in order adds no step.
    const capture::CaptureMarks ordered = capture::marksInTimeOrder(after);
    if (ordered == m_document.marks()) {
        return;
    }
    // push runs redo at once, which sets the marks, and the stack takes ownership of the step.
    m_stack.push(new MarksEdit(m_document, m_document.marks(), ordered, text));
}

void CaptureEdits::trimMade(const capture::EdgeTables& before,
                            const capture::CaptureSource& beforeSource,
                            const capture::CaptureMarks& beforeMarks) {
    m_stack.push(new TrimEdit(m_document, before, beforeSource, beforeMarks));
}

} // namespace app
