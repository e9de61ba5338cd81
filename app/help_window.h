#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace app {

// "Temas de Ayuda": the user guide shipped with the program, read in a plain window with
// "Atrás" and "Adelante" over it. The guide's links to its own headings and to the documents
// shipped with it open here; those to the web, in the system's browser. Links are drawn in a
// light blue that reads on the dark page. It lives until the program ends and is only shown
// and hidden.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow();

    // On the page's dark background, 4.5:1 and more.
    static constexpr QRgb kLink = 0xff82b4ff;
    static constexpr QRgb kLinkVisited = 0xffc8a0ff;

    // Shows the guide at path (a Markdown file), the first time beside mainWindow, inside the
    // screen.
    void showGuide(const QString& path, const QWidget& mainWindow);

private:
    // A page just shown: its headings anchored, its pictures no wider than the page, so it
    // reads without sideways scrolling.
    void pageShown();
    void colourLinks();
    // To the heading the page's address names, if any.
    void goToFragment();
    void fitPictures();

    QTextBrowser* m_browser = nullptr;
    QToolButton* m_backButton = nullptr;
    QToolButton* m_forwardButton = nullptr;
    bool m_placed = false;
    // The revision of the page last readied by pageShown.
    int m_readiedRevision = -1;
};

} // namespace app
