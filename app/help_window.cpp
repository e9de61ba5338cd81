#include "app/help_window.h"

#include "ui/desktop_screens.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Temas de Ayuda"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("guide"));
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(760, 640);
}

void HelpWindow::showGuide(const QString& path, const QWidget& mainWindow) {
    m_browser->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    if (!m_placed) {
        m_placed = true;
        ui::placeFrame(*this,
                       ui::placeNear(*this, size().grownBy(ui::frameMarginsOf(*this)), mainWindow));
    }
    show();
    raise();
    activateWindow();
}
