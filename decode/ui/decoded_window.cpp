/*
 * Sets up the report window for decoded annotations and fills it on request. The two actions are
 * only created here; what they do is up to the code that connects to them.
 */
#include "decode/ui/decoded_window.h"

#include <QAction>

namespace decode {

DecodedWindow::DecodedWindow(ui::SettingsStore& store, QWidget* parent)
    : ui::ReportWindow(store, QStringLiteral("Decodificado"), QStringLiteral("DecodedForm"),
                       QSize(520, 476), QSize(520, 358), parent) {
    setObjectName(QStringLiteral("decodedWindow"));
    m_nextAction = new QAction(QStringLiteral("Siguiente anotación"), this);
    m_nextAction->setObjectName(QStringLiteral("nextAnnotationAction"));
    m_nextAction->setShortcut(QKeySequence(Qt::Key_F3));
    m_previousAction = new QAction(QStringLiteral("Anotación anterior"), this);
    m_previousAction->setObjectName(QStringLiteral("previousAnnotationAction"));
    m_previousAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    // The actions sit in no menu here, so they must be added to the window for their shortcuts to
    // work.
    addAction(m_nextAction);
    addAction(m_previousAction);
}

void DecodedWindow::setDecoded(const Decoded& decoded, const std::vector<std::string>& stacks) {
    // The text and m_places go through the same call, so the places belong to the lines shown.
    setReport(decodedReport(decoded, stacks, m_places));
}

} // namespace decode
