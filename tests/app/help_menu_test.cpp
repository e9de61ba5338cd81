// "Ayuda": the user guide in its window, and the program's credits.
#include "app/main_window.h"
#include "tests/app/app_fixture.h"
#include "tests/app/window_controls.h"
#include "tests/support/bin_folder.h"
#include "ui/file_places.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextImageFormat>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The assertion ends this helper, not the test that called it, so a missing action is recorded as
// a failure and the caller runs on. Callers therefore assert the effect they need, such as a
// window or a message, before using it.
void trigger(const app::MainWindow& w, const char* action) {
    auto* found = w.findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(found, nullptr) << action;
    found->trigger();
}

// Looks the window up by object name among the application's top-level widgets, because the main
// window hands out no pointer to it here. Null means that no such window exists, which the missing
// guide's test relies on.
QWidget* helpWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("helpWindow")) {
            return window;
        }
    }
    return nullptr;
}

TEST(HelpMenu, TemasDeAyudaShowsTheUserGuideBesideTheMainWindow) {
    AppFixture fx;
    // The guide has to be in the fixture's folder before the action runs. The next test leaves
    // this copy out and gets the error message instead of the window.
    fs::copy(fs::path(binFolder()) / "help", fx.folder() / "help", fs::copy_options::recursive);
    app::MainWindow w(fx.store());
    w.show();
    trigger(w, "helpTopicsAction");
    QWidget* help = helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_EQ(help->windowTitle().toStdString(), "Temas de Ayuda");
    const auto& guide = child<QTextBrowser>(*help, "guide");
    const QString text = guide.toPlainText();
    for (const char* said : {"Uso", "Descargar", "Sin ventana", "quonstrel-cli"}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(said))) << said;
    }
    // The developers' sections are not the users'.
    EXPECT_FALSE(text.contains(QStringLiteral("Layers")));
    // Its pictures are there to show.
    const QVariant picture = guide.document()->resource(
        QTextDocument::ImageResource, QUrl(QStringLiteral("docs/values-window.png")));
    EXPECT_TRUE(picture.isValid());
    // No wider than the page: the guide reads without sideways scrolling.
    int pictures = 0;
    // In a text document a picture is a fragment whose character format is an image format.
    // Walking the fragments of each block therefore meets the pictures in reading order, and plain
    // text gives an invalid image format and is passed over.
    for (QTextBlock block = guide.document()->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part) {
            const QTextImageFormat format = part.fragment().charFormat().toImageFormat();
            if (format.isValid()) {
                ++pictures;
                // A picture narrower than the page keeps its own width.
                const qreal shown =
                    format.width() > 0
                        ? format.width()
                        : QImageReader(
                              QString::fromStdString(
                                  (fx.folder() / "help" / format.name().toStdString()).string()))
                              .size()
                              .width();
                // The lower bound also catches a picture whose file cannot be read: its size is
                // then invalid, with a width of -1.
                EXPECT_GT(shown, 100) << format.name().toStdString();
                EXPECT_LE(shown, guide.viewport()->width()) << format.name().toStdString();
            }
        }
    }
    EXPECT_EQ(pictures, 4); // the window, "Valores", the comparison's overlay and "Diferencias"
    // right() is the last column inside the frame, so a main window 800 wide at 0 gives 799, and
    // help may start there or further right.
    EXPECT_GE(help->frameGeometry().left(), w.frameGeometry().right());
    EXPECT_TRUE(fx.dialogs().errors.isEmpty());
}

TEST(HelpMenu, AMissingGuideIsToldWhereItWasLookedFor) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    w.show();
    trigger(w, "helpTopicsAction");
    // Asserted, not expected, because front() on an empty list is undefined.
    ASSERT_EQ(fx.dialogs().errors.size(), 1);
    EXPECT_TRUE(fx.dialogs().errors.front().startsWith(
        QStringLiteral("No se encuentra la guía del usuario (./help/user-guide.md)")))
        << fx.dialogs().errors.front().toStdString();
    EXPECT_EQ(helpWindow(), nullptr);
}

// Every link of the guide and of the documents shipped with it leads to a page on the web or to
// a file shipped with it.
TEST(HelpMenu, TheGuidesLinksLeadToFilesShippedWithIt) {
    const fs::path folder = fs::path(binFolder()) / "help";
    // The captured target stops at a closing parenthesis or a '#'. From "](docs/a.md#part)" it
    // takes "docs/a.md", and from "](#part)" it takes nothing.
    const QRegularExpression link(QStringLiteral("\\]\\(([^)#]*)[^)]*\\)"));
    int links = 0;
    for (const fs::path& page : {folder / "user-guide.md", folder / "docs/capture-format.md",
                                 folder / "docs/pulse-figures.md"}) {
        // A page that is absent would read as empty text and add no links, so it has to fail here.
        ASSERT_TRUE(fs::is_regular_file(page)) << page;
        std::ifstream in(page);
        std::stringstream text;
        text << in.rdbuf();
        for (const QRegularExpressionMatch& m :
             link.globalMatch(QString::fromStdString(text.str()))) {
            const std::string target = m.captured(1).toStdString();
            // Web pages and anchors within the same page have no file to look for, and they are
            // left out of the count as well.
            if (target.rfind("http", 0) == 0 || target.empty()) {
                continue;
            }
            ++links;
            // A relative link starts from the folder of the page that holds it, so one in docs/ is
            // resolved from docs/, not from the help folder.
            EXPECT_TRUE(fs::is_regular_file(page.parent_path() / target)) << page << ": " << target;
        }
    }
    EXPECT_GE(links, 4); // the pictures and the two documents
}

TEST(HelpMenu, CreditsNameTheVersionLicenceQtAndTheFilesInUse) {
    AppFixture fx;
    app::MainWindow w(fx.store());
    trigger(w, "creditsAction");
    ASSERT_EQ(fx.dialogs().messages.size(), 1);
    const QString credits = fx.dialogs().messages.front();
    // The line break after the version keeps a longer number, such as 1.0.60, from matching.
    // qVersion() gives the Qt library loaded at run time, so the expected text follows the
    // machine.
    for (const QString& said :
         {QStringLiteral("Quonstrel 1.0.6\n"), QStringLiteral("Licencia MIT"),
          QStringLiteral("Copyright (c) "), QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
          QStringLiteral("Fichero de ajustes: ") + fx.settingsPath(),
          QStringLiteral("Traza de la línea serie: ") + ui::traceFilePath()}) {
        EXPECT_TRUE(credits.contains(said)) << said.toStdString() << "\n" << credits.toStdString();
    }
}

} // namespace
