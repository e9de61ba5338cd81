// `cpack -G DEB` as the README gives it: a package of the installation that depends on the Qt 6
// run-time the programs need, and that lintian, Debian's package checker, finds clean.
#include "tests/install/program_run.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// The package built into a fresh folder.
class DebianPackage : public ::testing::Test {
protected:
    // GoogleTest calls this before each test, so each one gets its own package. A skip or a failed
    // assertion here keeps the test body from running, so the bodies can rely on m_deb naming a
    // file that was found.
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("dpkg-shlibdeps")).isEmpty()) {
            GTEST_SKIP() << "dpkg-deb and dpkg-shlibdeps (Debian's dpkg-dev) are needed";
        }
        // The package is written to m_folder through -B, while the configuration comes from the
        // build folder, which must therefore be configured already.
        const ProgramRun pack = run(QStringLiteral(QUONSTREL_CPACK),
                                    {QStringLiteral("-G"), QStringLiteral("DEB"),
                                     QStringLiteral("-B"), m_folder, QStringLiteral("--config"),
                                     QStringLiteral(QUONSTREL_BUILD_DIR "/CPackConfig.cmake")},
                                    m_folder);
        ASSERT_EQ(pack.exitCode, 0) << pack.out.toStdString() << pack.err.toStdString();
        // The pattern leaves the rest of the name after quonstrel_ open, so a new version number
        // needs no change here. The folder is new, so no older package can match.
        const QStringList debs = QDir(m_folder).entryList({QStringLiteral("quonstrel_*.deb")});
        // Exactly one match is required before front() is called, which must not happen on an
        // empty list.
        ASSERT_EQ(debs.size(), 1) << pack.out.toStdString();
        m_deb = m_folder + QLatin1Char('/') + debs.front();
    }

    TempDir m_out;
    // Initialized from m_out, so it must stay declared after it: members are initialized in order
    // of declaration.
    QString m_folder = text(m_out.path());
    QString m_deb;
};

TEST_F(DebianPackage, HoldsTheInstallationAndDependsOnTheQtRuntime) {
    const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
    const ProgramRun depends =
        run(dpkgDeb, {QStringLiteral("--field"), m_deb, QStringLiteral("Depends")}, m_folder);
    ASSERT_EQ(depends.exitCode, 0) << depends.err.toStdString();
    // Each name is looked for as a substring, so a version bound or a suffix does not matter:
    // "libqt6core6t64 (>= 6.4.2)" also satisfies "libqt6core6".
    for (const char* package : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6serialport6",
                                "qt6-qpa-plugins", "qt6-translations-l10n"}) {
        EXPECT_TRUE(depends.out.contains(QString::fromLatin1(package)))
            << package << " missing from: " << depends.out.toStdString();
    }

    // Native on a Wayland desktop with Qt's plugin for it.
    const ProgramRun recommends =
        run(dpkgDeb, {QStringLiteral("--field"), m_deb, QStringLiteral("Recommends")}, m_folder);
    EXPECT_TRUE(recommends.out.contains(QStringLiteral("qt6-wayland")))
        << recommends.out.toStdString();

    const ProgramRun contents = run(dpkgDeb, {QStringLiteral("--contents"), m_deb}, m_folder);
    ASSERT_EQ(contents.exitCode, 0) << contents.err.toStdString();
    for (const char* path :
         {"./usr/bin/quonstrel", "./usr/bin/quonstrel-cli", "./usr/bin/quonstrel-probe-sim",
          "./usr/share/quonstrel/images/IMG_CRONOGRAMA.bmp",
          "./usr/share/quonstrel/help/user-guide.md",
          "./usr/share/applications/" QUONSTREL_APP_ID ".desktop",
          "./usr/share/metainfo/" QUONSTREL_APP_ID ".metainfo.xml",
          "./usr/share/icons/hicolor/48x48/apps/quonstrel.png",
          "./usr/share/man/man1/quonstrel.1.gz", "./usr/share/doc/quonstrel/copyright",
          "./usr/share/doc/quonstrel/changelog.gz",
          "./usr/share/bash-completion/completions/quonstrel-cli"}) {
        // The line break ties the path to the end of its line in the listing. Without it
        // "./usr/bin/quonstrel" would be found within "./usr/bin/quonstrel-cli" even if the window
        // program were missing.
        EXPECT_TRUE(contents.out.contains(QString::fromLatin1(path) + QLatin1Char('\n'))) << path;
    }
}

// No error, warning or informational tag: the informational tags the package keeps are
// overridden in packaging/lintian-overrides, each with its reason. Lintian runs once per suite.
TEST_F(DebianPackage, LintianFindsNoTagWithoutItsReason) {
    // Looked up here rather than in SetUp, so that the test of the contents still runs where
    // lintian is not installed.
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty()) {
        GTEST_SKIP() << "lintian is needed to check the package (./test.sh installs it)";
    }
    // The informational tags need both options: --display-info prints them, and --fail-on makes
    // them, like errors and warnings, give a non-zero exit code.
    const ProgramRun check = run(lintian,
                                 {QStringLiteral("--display-info"), QStringLiteral("--fail-on"),
                                  QStringLiteral("error,warning,info"), m_deb},
                                 m_folder);
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    // Stricter than the exit code: output of any other kind on standard output fails the test too.
    EXPECT_TRUE(check.out.isEmpty()) << "lintian's tags:\n" << check.out.toStdString();
}

} // namespace
