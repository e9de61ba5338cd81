// `cpack -G DEB` as the README gives it: a package of the installation that depends on the Qt 6
// run-time the programs need, the decoder host in a package of its own that alone depends on
// libsigrokdecode, and both of them clean to lintian, Debian's package checker.
#include "tests/install/program_run.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// The package built into a fresh folder.
class DebianPackage : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("dpkg-shlibdeps")).isEmpty()) {
            GTEST_SKIP() << "dpkg-deb and dpkg-shlibdeps (Debian's dpkg-dev) are needed";
        }
        const ProgramRun pack = run(QStringLiteral(QUONSTREL_CPACK),
                                    {QStringLiteral("-G"), QStringLiteral("DEB"),
                                     QStringLiteral("-B"), m_folder, QStringLiteral("--config"),
                                     QStringLiteral(QUONSTREL_BUILD_DIR "/CPackConfig.cmake")},
                                    m_folder);
        ASSERT_EQ(pack.exitCode, 0) << pack.out.toStdString() << pack.err.toStdString();
        const QStringList debs = QDir(m_folder).entryList({QStringLiteral("quonstrel_*.deb")});
        ASSERT_EQ(debs.size(), 1) << pack.out.toStdString();
        m_deb = m_folder + QLatin1Char('/') + debs.front();
        // Made where the build has the host, that is where libsigrokdecode-dev is installed.
        const QStringList decoderDebs =
            QDir(m_folder).entryList({QStringLiteral("quonstrel-decode_*.deb")});
        ASSERT_EQ(decoderDebs.size(), kHaveDecoderHost ? 1 : 0) << pack.out.toStdString();
        if (kHaveDecoderHost) {
            m_decoderDeb = m_folder + QLatin1Char('/') + decoderDebs.front();
        }
    }

    // A control field of a package, as dpkg-deb reads it.
    QString field(const QString& deb, const char* name) const {
        const ProgramRun read =
            run(QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")),
                {QStringLiteral("--field"), deb, QString::fromLatin1(name)}, m_folder);
        EXPECT_EQ(read.exitCode, 0) << name << ": " << read.err.toStdString();
        return read.out;
    }

    QString contents(const QString& deb) const {
        const ProgramRun list = run(QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")),
                                    {QStringLiteral("--contents"), deb}, m_folder);
        EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
        return list.out;
    }

    static constexpr bool kHaveDecoderHost = QUONSTREL_HAVE_DECODER_HOST;
    TempDir m_out;
    QString m_folder = text(m_out.path());
    QString m_deb;
    QString m_decoderDeb;
};

TEST_F(DebianPackage, HoldsTheInstallationAndDependsOnTheQtRuntime) {
    const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
    const ProgramRun depends =
        run(dpkgDeb, {QStringLiteral("--field"), m_deb, QStringLiteral("Depends")}, m_folder);
    ASSERT_EQ(depends.exitCode, 0) << depends.err.toStdString();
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
    // The decoders are optional: the programs' package neither holds the host nor needs the
    // libraries it links, and only recommends the host's package.
    for (const char* package : {"libsigrokdecode", "libglib2.0", "libpython3"}) {
        EXPECT_FALSE(depends.out.contains(QString::fromLatin1(package)))
            << package << " in: " << depends.out.toStdString();
    }
    EXPECT_TRUE(recommends.out.contains(QStringLiteral("quonstrel-decode")))
        << recommends.out.toStdString();
    EXPECT_FALSE(contents.out.contains(QStringLiteral("libexec"))) << contents.out.toStdString();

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
        EXPECT_TRUE(contents.out.contains(QString::fromLatin1(path) + QLatin1Char('\n'))) << path;
    }
}

// The host's package holds it where the programs look for it, with the licence and change log
// Debian wants in every package, and depends on the library it links and on the programs of
// its own version, which alone run it.
TEST_F(DebianPackage, TheDecoderHostHasAPackageOfItsOwnThatNeedsTheLibrary) {
    if (!kHaveDecoderHost) {
        GTEST_SKIP() << "the host is built where pkg-config finds libsigrokdecode-dev";
    }
    const QString depends = field(m_decoderDeb, "Depends");
    for (const char* package :
         {"libsigrokdecode4", "libglib2.0-0", "quonstrel (= " QUONSTREL_VERSION ")"}) {
        EXPECT_TRUE(depends.contains(QString::fromLatin1(package)))
            << package << " missing from: " << depends.toStdString();
    }
    EXPECT_EQ(field(m_decoderDeb, "Package").trimmed(), QStringLiteral("quonstrel-decode"));
    EXPECT_FALSE(field(m_decoderDeb, "Recommends").contains(QStringLiteral("quonstrel")));

    const QString files = contents(m_decoderDeb);
    for (const char* path :
         {"./usr/libexec/quonstrel/quonstrel-decode", "./usr/share/doc/quonstrel-decode/copyright",
          "./usr/share/doc/quonstrel-decode/changelog.gz",
          "./usr/share/lintian/overrides/quonstrel-decode"}) {
        EXPECT_TRUE(files.contains(QString::fromLatin1(path) + QLatin1Char('\n'))) << path;
    }
    // Nothing of the programs' package, which dpkg would refuse as a second owner of a file.
    EXPECT_FALSE(files.contains(QStringLiteral("./usr/bin/"))) << files.toStdString();
}

// No error, warning or informational tag: the informational tags the package keeps are
// overridden in packaging/lintian-overrides, each with its reason. Lintian runs once per suite.
TEST_F(DebianPackage, LintianFindsNoTagWithoutItsReason) {
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty()) {
        GTEST_SKIP() << "lintian is needed to check the package (./test.sh installs it)";
    }
    QStringList arguments = {QStringLiteral("--display-info"), QStringLiteral("--fail-on"),
                             QStringLiteral("error,warning,info"), m_deb};
    if (kHaveDecoderHost) {
        arguments << m_decoderDeb;
    }
    const ProgramRun check = run(lintian, arguments, m_folder);
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_TRUE(check.out.isEmpty()) << "lintian's tags:\n" << check.out.toStdString();
}

} // namespace
