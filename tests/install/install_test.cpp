// The installation as a user meets it: the programs, bitmaps, desktop entry, icon and manual
// pages in place under any prefix, the programs running from another working folder, and the
// Debian package depending on the Qt run-time it needs.
#include "tests/support/bin_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A safety net against a run that never ends; tests never measure time.
constexpr int kGiveUpMs = 110000; // under the suite's 120 s per test

struct ProgramRun {
    int exitCode = -1; // -1: it did not start, crashed or never ended
    QString out;
    QString err;
};

// program with arguments in workingFolder; asNobody drops root for good in the child.
ProgramRun run(const QString& program, const QStringList& arguments, const QString& workingFolder,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
               bool asNobody = false) {
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.setProcessEnvironment(environment);
    uid_t uid = 0;
    gid_t gid = 0;
    if (asNobody && nobodyIds(uid, gid)) {
        process.setChildProcessModifier([uid, gid] { dropRootForGood(uid, gid); });
    }
    process.start(program, arguments);
    ProgramRun result;
    if (!process.waitForFinished(kGiveUpMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    }
    return result;
}

std::set<std::string> fileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

QString text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Installed into a fresh prefix with `cmake --install`, and a working folder elsewhere that
// holds no images.
class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_work);
        const ProgramRun install =
            run(QStringLiteral(QUONSTREL_CMAKE),
                {QStringLiteral("--install"), QStringLiteral(QUONSTREL_BUILD_DIR),
                 QStringLiteral("--prefix"), text(m_prefix)},
                text(m_work));
        ASSERT_EQ(install.exitCode, 0) << install.out.toStdString() << install.err.toStdString();
    }

    QString program(const char* name) const { return text(m_prefix / "bin" / name); }

    // The window started and closed at once; whatever a box would say goes to standard error.
    ProgramRun startWindow(const QString& windowProgram, const QProcessEnvironment& environment,
                           bool asNobody = false) const {
        return run(windowProgram,
                   {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                    QStringLiteral("--quit-after-start")},
                   text(m_work), environment, asNobody);
    }

    TempDir m_dir;
    fs::path m_prefix = m_dir.path() / "usr";
    fs::path m_work = m_dir.path() / "work";
};

TEST_F(Installed, HoldsTheProgramsBitmapsDesktopEntryIconsAndManualPages) {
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

    QFile desktop(text(m_prefix / "share/applications/quonstrel.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList entry = QString::fromUtf8(desktop.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(entry.front(), QStringLiteral("[Desktop Entry]"));
    for (const char* line : {"Type=Application", "Exec=quonstrel", "Icon=quonstrel"}) {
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

// `cpack -G DEB` as the README gives it: a package of the same files whose dependencies name the
// Qt 6 run-time libraries the programs link and the platform plugins the window loads.
TEST(DebianPackage, HoldsTheInstallationAndDependsOnTheQtRuntime) {
    const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
    if (dpkgDeb.isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("dpkg-shlibdeps")).isEmpty()) {
        GTEST_SKIP() << "dpkg-deb and dpkg-shlibdeps (Debian's dpkg-dev) are needed";
    }
    TempDir out;
    const QString folder = QString::fromStdString(out.path().string());
    const ProgramRun pack =
        run(QStringLiteral(QUONSTREL_CPACK),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), folder,
             QStringLiteral("--config"), QStringLiteral(QUONSTREL_BUILD_DIR "/CPackConfig.cmake")},
            folder);
    ASSERT_EQ(pack.exitCode, 0) << pack.out.toStdString() << pack.err.toStdString();
    const QStringList debs = QDir(folder).entryList({QStringLiteral("quonstrel_*.deb")});
    ASSERT_EQ(debs.size(), 1) << pack.out.toStdString();
    const QString deb = folder + QLatin1Char('/') + debs.front();

    const ProgramRun depends =
        run(dpkgDeb, {QStringLiteral("--field"), deb, QStringLiteral("Depends")}, folder);
    ASSERT_EQ(depends.exitCode, 0) << depends.err.toStdString();
    for (const char* package :
         {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6serialport6", "qt6-qpa-plugins"}) {
        EXPECT_TRUE(depends.out.contains(QString::fromLatin1(package)))
            << package << " missing from: " << depends.out.toStdString();
    }

    const ProgramRun contents = run(dpkgDeb, {QStringLiteral("--contents"), deb}, folder);
    ASSERT_EQ(contents.exitCode, 0) << contents.err.toStdString();
    for (const char* path :
         {"./usr/bin/quonstrel", "./usr/bin/quonstrel-cli", "./usr/bin/quonstrel-probe-sim",
          "./usr/share/quonstrel/images/IMG_CRONOGRAMA.bmp",
          "./usr/share/applications/quonstrel.desktop",
          "./usr/share/icons/hicolor/48x48/apps/quonstrel.png",
          "./usr/share/man/man1/quonstrel.1.gz"}) {
        EXPECT_TRUE(contents.out.contains(QString::fromLatin1(path) + QLatin1Char('\n'))) << path;
    }
}

} // namespace
