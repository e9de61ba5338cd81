// "Temas de Ayuda"'s guide: built from its Spanish source with every link checked, readable on
// the window's dark page, its links followed and retraced with "Atrás" and "Adelante".
#include "app/help_anchors.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "tests/app/app_fixture.h"
#include "tests/app/window_controls.h"
#include "tests/support/bin_folder.h"
#include "tests/support/contrast.h"
#include "tests/support/temp_dir.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Tests the help guide from its Markdown source to the window that shows it. The tests of the
// shown guide start from OpenGuide, which copies the built help into the fixture's folder,
// triggers the main window's help action and finds the window that appears. They then walk the
// browser's document block by block and fragment by fragment to collect anchors, links and
// colours, or drive it with mouse clicks. The anchor test calls headingAnchor directly, and the
// last test runs the CMake script on small guides written to a temporary folder.
TEST(HelpGuide, AHeadingsAnchorIsItsTitleInLowerCaseJoinedByHyphens) {
    const struct {
        const char* title;
        const char* anchor;
    } cases[] = {
        {"Comparar en la ventana", "comparar-en-la-ventana"},
        {"Quonstrel: guía del usuario", "quonstrel-guía-del-usuario"},
        {"JSON para programas", "json-para-programas"},
        {"Over repeated captures", "over-repeated-captures"},
        {"  (Sin)  ventana --  ", "sin-ventana"},
        {"Canal 1, 2 y 3", "canal-1-2-y-3"},
        {"Ñandú", "ñandú"},
        {"", ""},
    };
    // Runs of spaces and punctuation become a single hyphen, with none at either end, and accented
    // letters stay: "  (Sin)  ventana --  " gives "sin-ventana".
    for (const auto& c : cases) {
        EXPECT_EQ(app::headingAnchor(QString::fromUtf8(c.title)).toStdString(), c.anchor)
            << c.title;
    }
}

// The guide as a user opens it: the main window's "Temas de Ayuda" with the built guide.
struct OpenGuide {
    OpenGuide() : w(fx.store()) {
        // The copy comes before the action is triggered, so that the guide is already in the
        // program's folder when the help window looks for it.
        fs::copy(fs::path(binFolder()) / "help", fx.folder() / "help", fs::copy_options::recursive);
        w.show();
        w.findChild<QAction*>(QStringLiteral("helpTopicsAction"))->trigger();
        // The help window is reached through the application's top-level widgets, by object name,
        // since the action hands back no pointer to it.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QStringLiteral("helpWindow")) {
                help = window;
            }
        }
        // A constructor cannot use gtest's ASSERT macros, which return from the function, so a
        // missing window is only recorded here. Each test asserts that help is not null before
        // going on.
        EXPECT_NE(help, nullptr);
        EXPECT_TRUE(help != nullptr && QTest::qWaitForWindowExposed(help));
    }
    // Dereferences help, so call it only after checking that the window was found; the same holds
    // for button().
    QTextBrowser& browser() const { return child<QTextBrowser>(*help, "guide"); }
    QToolButton& button(const char* name) const { return child<QToolButton>(*help, name); }

    // Declared before w because members are built in declaration order and w takes its store; on
    // destruction w goes first, while the store still exists.
    AppFixture fx;
    app::MainWindow w;
    QWidget* help = nullptr;
};

// Gathers the anchor names the document really holds, read from the character format of each
// fragment. Being a set, it answers whether a name is present, not whether it is repeated.
std::set<QString> anchorsOf(const QTextDocument& document) {
    std::set<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part) {
            for (const QString& name : part.fragment().charFormat().anchorNames()) {
                names.insert(name);
            }
        }
    }
    return names;
}

struct Link {
    QString href;
    // Document position of the fragment's first character, which lets a test place a cursor on the
    // link.
    int position = 0;
};

// Lists links in document order, one entry per fragment: a link whose text changes format part way
// yields several entries with the same href. Anchors without an href are only targets and are left
// out.
std::vector<Link> linksOf(const QTextDocument& document) {
    std::vector<Link> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part) {
            const QTextCharFormat format = part.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                links.push_back({format.anchorHref(), part.fragment().position()});
            }
        }
    }
    return links;
}

// In Spanish, with every section the program has, among them the comparison in the window.
TEST(HelpGuide, TheGuideIsSpanishWithEverySection) {
    OpenGuide g;
    ASSERT_NE(g.help, nullptr);
    const QString text = g.browser().toPlainText();
    for (const char* said : {"Uso", "Sin ventana", "Comparar en la ventana", "Quitar referencia",
                             "JSON para programas", "Capturar una y otra vez", "Descargar"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(said))) << said;
    }
    for (const char* english : {"Using it", "Without a window", "Layers"}) {
        EXPECT_FALSE(text.contains(QString::fromUtf8(english))) << english;
    }
}

// Every link of the guide leads somewhere: to a heading of the guide, to a page on the web, or
// to a document shipped with it (and to the heading it names there).
TEST(HelpGuide, EveryLinkOfTheGuideLeadsSomewhere) {
    OpenGuide g;
    ASSERT_NE(g.help, nullptr);
    QTextBrowser& browser = g.browser();
    const QUrl guide = browser.source();
    // Links and anchors are copied out before the loop, which loads other pages into the same
    // browser and so replaces the document they came from.
    const std::vector<Link> links = linksOf(*browser.document());
    const std::set<QString> anchors = anchorsOf(*browser.document());
    int inPage = 0;
    int shipped = 0;
    for (const Link& link : links) {
        SCOPED_TRACE(link.href.toStdString());
        const QUrl target(link.href);
        // Matches both http and https; web links are accepted without being fetched, so the test
        // needs no network.
        if (target.scheme().startsWith(QStringLiteral("http"))) {
            continue;
        }
        // A link such as "#comparar-en-la-ventana" has a fragment but no path, so its target must
        // be among the guide's own anchors.
        if (target.path().isEmpty()) {
            ++inPage;
            EXPECT_TRUE(anchors.count(target.fragment()) == 1);
            continue;
        }
        ++shipped;
        // Relative links are resolved against the guide's own address, saved before the loop, and
        // not against the page the browser last loaded.
        const QUrl page = guide.resolved(target);
        ASSERT_TRUE(QFile::exists(page.toLocalFile()));
        if (!target.fragment().isEmpty()) {
            // The other page is loaded so that its anchors can be read from the rendered document;
            // the guide is put back before the next link.
            browser.setSource(page);
            EXPECT_TRUE(anchorsOf(*browser.document()).count(target.fragment()) == 1);
            browser.setSource(guide);
        }
    }
    // These minimums keep the test from passing on a guide whose links were lost, when the loop
    // would check nothing.
    EXPECT_GE(inPage, 4);
    EXPECT_GE(shipped, 4);
}

// Text and links on the page's background, and on any background of their own, at 4.5:1 at
// least.
TEST(HelpGuide, EveryTextOfTheGuideReadsOnItsBackground) {
    OpenGuide g;
    ASSERT_NE(g.help, nullptr);
    const QTextBrowser& browser = g.browser();
    const QPalette& palette = browser.palette();
    int links = 0;
    double weakest = 21;
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator part = block.begin(); !part.atEnd(); ++part) {
            const QTextCharFormat format = part.fragment().charFormat();
            if (format.isImageFormat()) {
                continue;
            }
            // The background is settled from the general to the particular: the page's base, then
            // the block's own brush, then the fragment's, each replacing the one before.
            QColor background = palette.color(QPalette::Base);
            if (block.blockFormat().hasProperty(QTextFormat::BackgroundBrush)) {
                background = block.blockFormat().background().color();
            }
            if (format.hasProperty(QTextFormat::BackgroundBrush)) {
                background = format.background().color();
            }
            // The foreground follows the same order: text colour, link colour for fragments with
            // an href, then any colour set on the fragment itself, which wins even over the
            // link's.
            QColor foreground = palette.color(QPalette::Text);
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                ++links;
                foreground = palette.color(QPalette::Link);
            }
            if (format.hasProperty(QTextFormat::ForegroundBrush)) {
                foreground = format.foreground().color();
            }
            const double ratio = contrastRatio(foreground, background);
            weakest = std::min(weakest, ratio);
            EXPECT_GE(ratio, 4.5) << part.fragment().text().toStdString() << ": "
                                  << foreground.name().toStdString() << " on "
                                  << background.name().toStdString();
        }
    }
    EXPECT_GT(links, 4);
    // The loop measures links in their unvisited colour, so the visited one is checked apart,
    // against the page's base.
    EXPECT_GE(contrastRatio(palette.color(QPalette::LinkVisited), palette.color(QPalette::Base)),
              4.5);
}

// A click on "Comparar en la ventana" goes to that section; "Atrás" comes back to where the
// guide was and "Adelante" returns to the section.
TEST(HelpGuide, AtrasAndAdelanteRetraceTheLinksFollowed) {
    OpenGuide g;
    ASSERT_NE(g.help, nullptr);
    QTextBrowser& browser = g.browser();
    EXPECT_FALSE(g.button("backButton").isEnabled());
    EXPECT_FALSE(g.button("forwardButton").isEnabled());
    const auto links = linksOf(*browser.document());
    const auto comparing = std::find_if(links.begin(), links.end(), [](const Link& link) {
        return link.href == QStringLiteral("#comparar-en-la-ventana");
    });
    ASSERT_NE(comparing, links.end());
    QTextCursor at(browser.document());
    // One character past the link's start puts the cursor inside its text, so the centre of the
    // cursor's rectangle falls on the link and not on its edge.
    at.setPosition(comparing->position + 1);
    const QPoint onLink = browser.cursorRect(at).center();
    const int top = browser.verticalScrollBar()->value();
    g.help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(g.help));
    // Confirms that the point hits the intended link before clicking; cursorRect, anchorAt and the
    // mouse events all use viewport coordinates.
    ASSERT_EQ(browser.anchorAt(onLink), comparing->href);
    QTest::mouseMove(browser.viewport(), onLink);
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::NoModifier, onLink);
    // The scroll is polled because it need not have moved when the click returns. More than 200
    // pixels below the start tells a real jump from a small adjustment.
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser.verticalScrollBar()->value() > top + 200; }))
        << "the link did not lead to its section";
    QTest::qWait(50); // nothing scrolls it back
    // Read after the pause, once the position has settled, because "Adelante" must later return to
    // exactly this value.
    const int section = browser.verticalScrollBar()->value();
    EXPECT_GT(section, top + 200);
    EXPECT_TRUE(g.button("backButton").isEnabled());

    g.button("backButton").click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser.verticalScrollBar()->value() == top; }));
    EXPECT_TRUE(g.button("forwardButton").isEnabled());
    g.button("forwardButton").click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser.verticalScrollBar()->value() == section; }));
    // Back at the newest place in the history, there is nothing further forward.
    EXPECT_FALSE(g.button("forwardButton").isEnabled());
}

// The build writes the guide only when every link leads somewhere: a dead one stops it, saying
// which.
TEST(HelpGuide, ADeadLinkStopsTheGuidesBuild) {
    const struct {
        const char* what;
        const char* guide;
        const char* said; // empty: the guide is written
    } cases[] = {
        {"links that lead somewhere",
         "# Guía\n\n[Uso](#uso), [otra](otra.md#sección-dos), [web](https://example.org)\n\n"
         "## Uso\n\n![foto](foto.png)\n",
         ""},
        {"an anchor of no heading", "# Guía\n\n[Uso](#usos)\n\n## Uso\n", "names no heading"},
        {"a missing file", "# Guía\n\n[falta](falta.md)\n", "leads to no file"},
        {"a file outside docs/", "# Guía\n\n[README](../README.md)\n", "leads to no file"},
        {"an anchor of no heading in another page", "# Guía\n\n[otra](otra.md#tres)\n",
         "names no heading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so a guide written by an earlier one cannot be taken for
        // this one's output.
        const TempDir dir;
        fs::create_directories(dir.path() / "source" / "docs");
        // The ASSERTs inside return from the lambda only: a failed write is reported, but the case
        // goes on to the build.
        const auto write = [&](const char* name, const char* text) {
            QFile file(QString::fromStdString((dir.path() / "source" / "docs" / name).string()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(text), static_cast<qint64>(std::strlen(text)));
        };
        write("guia-del-usuario.md", c.guide);
        // Its one subheading yields the anchor "sección-dos", which the first case links to;
        // "#tres" in the last case matches nothing.
        write("otra.md", "# Otra\n\n## Sección dos\n");
        write("foto.png", "png");
        QProcess build;
        // Runs CMake in script mode. The -D definitions stand before -P because CMake requires
        // them there for the script to see them.
        build.start(
            QStringLiteral(QUONSTREL_CMAKE),
            {QStringLiteral("-DSOURCE=") + QString::fromStdString((dir.path() / "source").string()),
             QStringLiteral("-DOUT=") + QString::fromStdString((dir.path() / "help").string()),
             QStringLiteral("-P"),
             QStringLiteral(QUONSTREL_SOURCE_DIR "/packaging/user_guide.cmake")});
        ASSERT_TRUE(build.waitForFinished(60000));
        const QString said = QString::fromUtf8(build.readAllStandardError());
        // The guide is written under another name than its source, guia-del-usuario.md, and
        // directly in help; the files it links to go under help/docs.
        const bool written = fs::is_regular_file(dir.path() / "help" / "user-guide.md");
        if (std::strlen(c.said) == 0) {
            EXPECT_EQ(build.exitCode(), 0) << said.toStdString();
            EXPECT_TRUE(written);
            EXPECT_TRUE(fs::is_regular_file(dir.path() / "help" / "docs" / "otra.md"));
            EXPECT_TRUE(fs::is_regular_file(dir.path() / "help" / "docs" / "foto.png"));
        } else {
            EXPECT_NE(build.exitCode(), 0);
            EXPECT_TRUE(said.contains(QString::fromLatin1(c.said))) << said.toStdString();
            // A failing exit code is not enough: no guide may be left in the output folder either.
            EXPECT_FALSE(written);
        }
    }
}

} // namespace
