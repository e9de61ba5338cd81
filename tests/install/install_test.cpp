// The installation as a user meets it: the programs, bitmaps, user guide, desktop entry, icon,
// manual pages, licence, change log and AppStream metadata in place under any prefix, and the
// programs running from another working folder.
#include "capture/capture_file.h"
#include "tests/capture/capture_builder.h"
#include "tests/install/installed.h"
#include "tests/support/bin_folder.h"
#include "tests/support/unprivileged.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::set<std::string> fileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

QString readText(const fs::path& path) {
    QFile file(text(path));
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                            : QString();
}

TEST_F(Installed, HoldsTheProgramsBitmapsGuideDesktopEntryIconsAndManualPages) {
    for (const char* name : {"quonstrel", "quonstrel-cli", "quonstrel-probe-sim"}) {
        SCOPED_TRACE(name);
        const fs::path path = m_prefix / "bin" / name;
        ASSERT_TRUE(fs::is_regular_file(path));
        EXPECT_NE(fs::status(path).permissions() & fs::perms::others_exec, fs::perms::none);
        const fs::path page = m_prefix / "share/man/man1" / (std::string(name) + ".1.gz");
        QFile manual(text(page));
        ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
        EXPECT_TRUE(manual.read(2) == QByteArray("\x1f\x8b")) << "not gzip-compressed";
    }

    const std::set<std::string> bitmaps = fileNames(binFolder() + "/images");
    EXPECT_FALSE(bitmaps.empty());
    EXPECT_EQ(fileNames(m_prefix / "share/quonstrel/images"), bitmaps);

    // The user guide of "Temas de Ayuda" with the documents and pictures it links to, where the
    // window looks for it after "help" beside itself.
    EXPECT_EQ(fileNames(m_prefix / "share/quonstrel/help"),
              (std::set<std::string>{"docs", "user-guide.md"}));
    const std::set<std::string> guideDocs = fileNames(binFolder() + "/help/docs");
    EXPECT_TRUE(guideDocs.contains("values-window.png"));
    EXPECT_EQ(fileNames(m_prefix / "share/quonstrel/help/docs"), guideDocs);

    const QStringList entry =
        readText(m_prefix / "share/applications" / (QUONSTREL_APP_ID ".desktop"))
            .split(QLatin1Char('\n'));
    EXPECT_EQ(entry.front(), QStringLiteral("[Desktop Entry]"));
    // Named after the application's id; on X11 its windows, of class "quonstrel", find it by
    // StartupWMClass, on Wayland by the id the program gives.
    for (const char* line :
         {"Type=Application", "Exec=quonstrel", "Icon=quonstrel", "StartupWMClass=quonstrel"}) {
        EXPECT_TRUE(entry.contains(QString::fromLatin1(line))) << line;
    }

    // The icon the entry names, at each size of the theme, as a square picture of that size.
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const QImage icon(text(m_prefix / "share/icons/hicolor" / folder / "apps/quonstrel.png"));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel());
    }
}

TEST_F(Installed, ProgramsRunFromAnotherFolderAndFindTheirBitmaps) {
    const ProgramRun help = run(program("quonstrel-cli"), {QStringLiteral("--help")}, text(m_work));
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("uso: quonstrel-cli")))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("\n  ports "))) << help.out.toStdString();

    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const ProgramRun window = startWindow(program("quonstrel"), environment);
    EXPECT_EQ(window.exitCode, 0) << window.err.toStdString();
    EXPECT_FALSE(window.err.contains(QStringLiteral("Cannot open file")))
        << window.err.toStdString();
    // Installed where the user may write (root here), the settings stay beside the program.
    EXPECT_EQ(window.out, QStringLiteral("Fichero de configuración: ") +
                              text(m_prefix / "bin/quonstcfg") + QLatin1Char('\n'));

    // The same program with no bitmaps beside it nor an installed data folder says which one it
    // missed, at the path it tried first.
    const fs::path lone = m_dir.path() / "lone";
    fs::create_directory(lone);
    fs::copy_file(m_prefix / "bin/quonstrel", lone / "quonstrel");
    const ProgramRun missing = startWindow(text(lone / "quonstrel"), environment);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("quonstrel: Cannot open file ./images/")))
        << missing.err.toStdString();
}

// The installed tool opens its PNG renderer from the installed library folder and draws with the
// installed bitmaps, from a working folder that holds neither.
TEST_F(Installed, CommandLineToolDrawsThePngWithTheInstalledRenderer) {
    const fs::path capture = m_work / "c.qcap";
    {
        QFile file(text(capture));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = capture::captureFileText(capture_test::extremeCounts());
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }
    EXPECT_FALSE(fs::exists(m_prefix / "bin/quonstrel-png.so"));
    const ProgramRun show = run(
        program("quonstrel-cli"),
        {QStringLiteral("show"), text(capture), QStringLiteral("--png"), QStringLiteral("d.png")},
        text(m_work));
    EXPECT_EQ(show.exitCode, 0) << show.err.toStdString();
    const QImage image(text(m_work / "d.png"));
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 0);
}

// A user who may not write the installation's folders: the settings go to the configuration
// folder named by XDG_CONFIG_HOME, made on the first run, and are written there on closing.
TEST_F(Installed, UserWhoCannotWriteThereKeepsSettingsInTheConfigFolder) {
    uid_t uid = 0;
    gid_t gid = 0;
    if (::geteuid() == 0 && !nobodyIds(uid, gid)) {
        GTEST_SKIP() << "running as root and the system has no user nobody to run as";
    }
    const fs::path home = m_dir.path() / "home";
    const fs::path config = m_dir.path() / "config";
    for (const fs::path& folder : {home, config}) {
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::all);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), text(home));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), text(config));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));

    const ProgramRun window = startWindow(program("quonstrel"), environment, ::geteuid() == 0);
    ASSERT_NE(window.exitCode, kCouldNotDropRoot) << "could not run the window as nobody";
    EXPECT_EQ(window.exitCode, 0) << window.err.toStdString();
    const fs::path settings = config / "quonstrel/quonstcfg";
    EXPECT_EQ(window.out,
              QStringLiteral("Fichero de configuración: ") + text(settings) + QLatin1Char('\n'));
    EXPECT_TRUE(fs::is_regular_file(settings));
    EXPECT_FALSE(fs::exists(m_prefix / "bin/quonstcfg"));
}

// The copyright file, in Debian's machine-readable format, states the licence and the holders of
// the repository's LICENSE, word for word; the change log starts at the project's version.
TEST_F(Installed, StatesTheLicenceOfLicenseAndTheChangesOfThisVersion) {
    const QString licence = readText(QUONSTREL_SOURCE_DIR "/LICENSE");
    const QRegularExpressionMatch mit =
        QRegularExpression(QStringLiteral("^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(licence);
    ASSERT_TRUE(mit.hasMatch()) << "LICENSE is no longer the MIT licence";
    const QString holders = mit.captured(1);
    const QString terms = mit.captured(2).trimmed();

    const QString copyright = readText(m_prefix / "share/doc/quonstrel/copyright");
    const QStringList lines = copyright.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.front(), QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/"
                                            "copyright-format/1.0/"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Files: *")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Copyright: ") + holders)) << copyright.toStdString();
    // The licence paragraph: its name, then the terms, each line after a space, " ." for an
    // empty one.
    const qsizetype name = lines.indexOf(QStringLiteral("License: Expat"));
    ASSERT_NE(name, -1) << copyright.toStdString();
    QStringList stated;
    for (qsizetype n = name + 1; n < lines.size() && lines[n].startsWith(QLatin1Char(' ')); ++n) {
        stated.append(lines[n] == QStringLiteral(" .") ? QString() : lines[n].mid(1));
    }
    EXPECT_EQ(stated.join(QLatin1Char('\n')), terms);

    const ProgramRun changes = run(
        QStringLiteral("gzip"),
        {QStringLiteral("-dc"), text(m_prefix / "share/doc/quonstrel/changelog.gz")}, text(m_work));
    ASSERT_EQ(changes.exitCode, 0) << changes.err.toStdString();
    EXPECT_TRUE(changes.out.startsWith(
        QStringLiteral("quonstrel (" QUONSTREL_VERSION ") unstable; urgency=medium\n\n  * ")))
        << changes.out.toStdString();
}

// What software centres read: the AppStream validator passes the installed tree, and finds the
// desktop entry the metadata names (it warns when the two ids differ).
TEST_F(Installed, AppStreamMetadataValidatesWithItsDesktopEntry) {
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (validator.isEmpty()) {
        GTEST_SKIP() << "appstreamcli (Debian's appstream) is needed to validate the metadata";
    }
    // The tree validates even without metadata; this one must hold it.
    ASSERT_TRUE(
        fs::is_regular_file(m_prefix / "share/metainfo" / (QUONSTREL_APP_ID ".metainfo.xml")));
    const ProgramRun validation =
        run(validator,
            {QStringLiteral("validate-tree"), QStringLiteral("--no-net"), text(m_dir.path())},
            text(m_work));
    const std::string said = validation.out.toStdString() + validation.err.toStdString();
    EXPECT_EQ(validation.exitCode, 0) << said;
    for (const QString& line : validation.out.split(QLatin1Char('\n'))) {
        EXPECT_FALSE(line.trimmed().startsWith(QStringLiteral("E:")) ||
                     line.trimmed().startsWith(QStringLiteral("W:")))
            << said;
    }
}

} // namespace
