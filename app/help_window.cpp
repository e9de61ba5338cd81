/*
 * Shows a Markdown guide in a text browser that fills the window, and shrinks pictures wider than
 * the page. Loading a document emits sourceChanged, which leads to fitPictures, so pages reached
 * through links are fitted too. showGuide loads the page, places the window the first time, shows
 * it and then fits once more.
 */
#include "app/help_window.h"

#include "ui/desktop_screens.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Temas de Ayuda"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("guide"));
    m_browser->setOpenExternalLinks(true);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::fitPictures);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(760, 640);
}

void HelpWindow::showGuide(const QString& path, const QWidget& mainWindow) {
    m_browser->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    // Later calls leave the window where the user has put it. The placing works with the frame
    // included, so the title bar and borders count in the size.
    if (!m_placed) {
        m_placed = true;
        ui::placeFrame(*this,
                       ui::placeNear(*this, size().grownBy(ui::frameMarginsOf(*this)), mainWindow));
    }
    show();
    // Fitted again because the viewport gets its real width once the window is laid out and shown;
    // the pass made while loading may have measured an earlier one.
    fitPictures();
    raise();
    activateWindow();
}

void HelpWindow::fitPictures() {
    QTextDocument* document = m_browser->document();
    const QDir folder = QFileInfo(m_browser->source().toLocalFile()).dir();
    // The scroll bar's width is taken off whether or not it is showing, so its appearance does not
    // make a fitted picture too wide.
    const qreal room = m_browser->viewport()->width() - 2 * document->documentMargin() -
                       m_browser->verticalScrollBar()->sizeHint().width();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            if (!picture.isValid()) {
                continue;
            }
            // The size comes from the image file, found relative to the guide's folder, not from
            // the format, which may hold an earlier fitting.
            const QSize size = QImageReader(folder.filePath(picture.name())).size();
            if (!size.isValid() || size.width() <= room || room <= 0) {
                continue;
            }
            // Both sides are set to keep the proportions: with room for 700 pixels, a picture of
            // 1200 by 600 becomes 700 by 350.
            picture.setWidth(room);
            picture.setHeight(size.height() * room / size.width());
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
        }
    }
}
