/*
 * Shows a local Markdown file in a text browser and reworks each page after it loads. A new source
 * leads to pageShown, which anchors headings, recolours links and shrinks wide pictures before
 * scrolling to the address's fragment; a history change leads straight to the scroll. The passes
 * edit the browser's own document in place, and its revision number marks what has been readied.
 */
#include "app/help_window.h"

#include "app/help_anchors.h"
#include "ui/desktop_screens.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Temas de Ayuda"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("guide"));
    m_browser->setOpenExternalLinks(true);
    QPalette palette = m_browser->palette();
    palette.setColor(QPalette::Link, kLink);
    palette.setColor(QPalette::LinkVisited, kLinkVisited);
    m_browser->setPalette(palette);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::pageShown);
    // A link within the page moves through the history without a new source.
    connect(m_browser, &QTextBrowser::historyChanged, this, &HelpWindow::goToFragment);

    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setEnabled(false);
        return b;
    };
    m_backButton = button("backButton", QStringLiteral("← Atrás"));
    m_forwardButton = button("forwardButton", QStringLiteral("Adelante →"));
    m_backButton->setToolTip(QStringLiteral("Atrás (Alt+←)"));
    m_forwardButton->setToolTip(QStringLiteral("Adelante (Alt+→)"));
    connect(m_backButton, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forwardButton, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_backButton, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forwardButton, &QWidget::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->addWidget(m_backButton);
    buttons->addWidget(m_forwardButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(760, 640);
}

void HelpWindow::pageShown() {
    // A link within the page changes the source, not the page: it is readied once.
    QTextDocument& page = *m_browser->document();
    if (page.revision() != m_readiedRevision) {
        anchorHeadings(page);
        colourLinks();
        fitPictures();
        // Read again after the passes, because their own edits raise the revision; the number from
        // before them would make the next jump look like a new page.
        m_readiedRevision = page.revision();
    }
    goToFragment();
}

void HelpWindow::goToFragment() {
    // After the click that followed the link, whose text cursor would scroll the page back to
    // the link.
    if (const QString fragment = m_browser->source().fragment(); !fragment.isEmpty()) {
        // The zero timeout fires once control is back in the event loop. The fragment is copied,
        // so a later change of source does not alter it, and m_browser as context drops the call
        // if the browser is destroyed first.
        QTimer::singleShot(0, m_browser, [this, fragment] { m_browser->scrollToAnchor(fragment); });
    }
}

void HelpWindow::showGuide(const QString& path, const QWidget& mainWindow) {
    m_browser->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    // Only the first call places the window; later ones leave it where the user has moved it. The
    // size handed over includes the frame, so title bar and borders count too.
    if (!m_placed) {
        m_placed = true;
        ui::placeFrame(*this,
                       ui::placeNear(*this, size().grownBy(ui::frameMarginsOf(*this)), mainWindow));
    }
    show();
    // Repeated because pageShown can run before the window is first shown, when the layout has not
    // yet given the viewport its real width.
    fitPictures();
    raise();
    activateWindow();
}

void HelpWindow::colourLinks() {
    // Markdown's links come in the desktop's link colour, made for a light page.
    QTextDocument* document = m_browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            // An anchor without an address is a jump target, not a link, and keeps its colour.
            if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref().isEmpty()) {
                continue;
            }
            // Only the foreground is set, so the merge leaves the link's address, weight and other
            // properties as they were.
            QTextCharFormat link;
            link.setForeground(QColor(kLink));
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(link);
        }
    }
}

void HelpWindow::fitPictures() {
    QTextDocument* document = m_browser->document();
    const QDir folder = QFileInfo(m_browser->source().toLocalFile()).dir();
    // The scroll bar is deducted even while hidden, so a picture still fits when the bar appears:
    // a viewport of 750, margins of 4 and a bar of 14 leave 750 - 8 - 14 = 728.
    const qreal room = m_browser->viewport()->width() - 2 * document->documentMargin() -
                       m_browser->verticalScrollBar()->sizeHint().width();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            if (!picture.isValid()) {
                continue;
            }
            // The size comes from the file, not from the format, so a repeated run does not scale
            // from an already reduced width. It is invalid when the file cannot be read, and the
            // picture is then left alone.
            const QSize size = QImageReader(folder.filePath(picture.name())).size();
            if (!size.isValid() || size.width() <= room || room <= 0) {
                continue;
            }
            picture.setWidth(room);
            // The product is a qreal, so nothing is cut to whole numbers before the division. With
            // a room of 728, a 1456 by 800 picture becomes 728 by 400.
            picture.setHeight(size.height() * room / size.width());
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
        }
    }
}

} // namespace app
