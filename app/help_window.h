#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

// "Temas de Ayuda": the user guide shipped with the program, read in a plain window. The
// guide's links to the documents shipped with it open here; those to the web, in the system's
// browser. It lives until the program ends and is only shown and hidden.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow();

    // Shows the guide at path (a Markdown file), the first time beside mainWindow, inside the
    // screen.
    void showGuide(const QString& path, const QWidget& mainWindow);

private:
    // The guide's pictures no wider than the page, so it reads without sideways scrolling.
    void fitPictures();

    QTextBrowser* m_browser = nullptr;
    bool m_placed = false;
};
