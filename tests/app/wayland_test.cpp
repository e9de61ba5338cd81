// The window on a Wayland desktop: the real program on a headless compositor of the test's own
// (weston), where no X tool reaches, downloading through its own start option --download.
#include "settings/ini_file.h"
#include "tests/support/bin_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_probe_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Bounds, not measurements: only so a broken compositor fails the test instead of hanging it.
constexpr int kGiveUpMs = 60000;
constexpr int kPollMs = 50;

QString text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

bool pollUntil(const std::function<bool()>& done) {
    for (int waited = 0; waited < kGiveUpMs; waited += kPollMs) {
        if (done()) {
            return true;
        }
        QThread::msleep(kPollMs);
    }
    return done();
}

// weston with its headless back end, on a socket in a runtime folder of its own, stopped with
// the object.
class HeadlessWayland {
public:
    static constexpr const char* kSocket = "quonstrel-test";

    HeadlessWayland() {
        fs::permissions(m_runtime.path(), fs::perms::owner_all, fs::perm_options::replace);
        m_compositor.setProcessEnvironment(environment());
        m_compositor.setProcessChannelMode(QProcess::MergedChannels);
        m_compositor.start(QStringLiteral("weston"),
                           {QStringLiteral("--backend=headless-backend.so"),
                            QStringLiteral("--no-config"), QStringLiteral("--idle-time=0"),
                            QStringLiteral("--socket=") + QString::fromLatin1(kSocket),
                            QStringLiteral("--width=1024"), QStringLiteral("--height=768")});
        const fs::path socket = m_runtime.path() / kSocket;
        pollUntil(
            [&] { return fs::exists(socket) || m_compositor.state() == QProcess::NotRunning; });
        if (!fs::exists(socket) || m_compositor.state() == QProcess::NotRunning) {
            m_failure = QStringLiteral("weston did not start: ") +
                        QString::fromLocal8Bit(m_compositor.readAll());
        }
    }
    ~HeadlessWayland() {
        m_compositor.terminate();
        if (!m_compositor.waitForFinished(kGiveUpMs)) {
            m_compositor.kill();
            m_compositor.waitForFinished(kGiveUpMs);
        }
    }
    HeadlessWayland(const HeadlessWayland&) = delete;
    HeadlessWayland& operator=(const HeadlessWayland&) = delete;

    const QString& failure() const { return m_failure; }

    // The environment of a program shown on this compositor, and of nothing else.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), text(m_runtime.path()));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(kSocket));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        return env;
    }

private:
    TempDir m_runtime;
    QProcess m_compositor;
    QString m_failure;
};

// The program starts, connects, downloads and ends cleanly, saying nothing but the settings file
// in use; it places no window, so the places stored on X11 are left as they were, even one off
// the screen, while the sizes are stored as ever.
TEST(Wayland, TheWindowDownloadsAndEndsCleanlyWithoutPlacingWindows) {
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty()) {
        GTEST_SKIP() << "No Wayland compositor to run on: weston is not installed "
                        "(scripts/deps.sh installs it for ./test.sh)";
    }
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/platforms/libqwayland-generic.so"))) {
        GTEST_SKIP() << "Qt's Wayland platform plugin (Debian's qt6-wayland) is not installed";
    }
    const HeadlessWayland wayland;
    ASSERT_TRUE(wayland.failure().isEmpty()) << wayland.failure().toStdString();
    const VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());

    // A copy of the program beside its own settings file, and its images.
    const TempDir dir;
    const fs::path bin(binFolder());
    fs::copy(bin / "quonstrel", dir.path() / "quonstrel");
    fs::copy(bin / "images", dir.path() / "images");
    settings::IniFile file(dir.file("quonstcfg"));
    file.writeInteger("MainForm", "Left", 123);
    file.writeInteger("MainForm", "Top", 45);
    file.writeInteger("MainForm", "Width", 834);
    file.writeInteger("MainForm", "Height", 661);
    file.writeInteger("ViewForm", "Left", 5000);
    file.writeInteger("ViewForm", "Top", 4000);

    QProcessEnvironment environment = wayland.environment();
    // Under the sanitizers: a leak of Qt's Wayland plugin at exit is traced through libraries
    // without frame pointers back to the plugin, which scripts/lsan.supp lets pass.
    if (const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        !sanitizer.isEmpty()) {
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           sanitizer + QStringLiteral(":fast_unwind_on_malloc=0"));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(text(dir.path()));
    program.start(text(dir.path() / "quonstrel"),
                  {QStringLiteral("--port"), QString::fromStdString(probe.device()),
                   QStringLiteral("--download"), QStringLiteral("--quit-after-start")});
    ASSERT_TRUE(program.waitForFinished(kGiveUpMs)) << "the program did not end";
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << said.toStdString();
    EXPECT_EQ(said.toStdString(), "") << "no warning, no error";
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()).toStdString(),
              "Fichero de configuración: " + dir.file("quonstcfg") + "\n");

    // It connected and downloaded: the trace holds the commands of both.
    QFile trace(QString::fromStdString(dir.file("Quonstrel.trc")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QByteArray traffic = trace.readAll();
    for (const char* command : {"Transmit: W", "Transmit: C", "Transmit: X"}) {
        EXPECT_TRUE(traffic.contains(command)) << command << "\n" << traffic.constData();
    }

    EXPECT_EQ(file.readInteger("MainForm", "Left", -1), 123);
    EXPECT_EQ(file.readInteger("MainForm", "Top", -1), 45);
    EXPECT_EQ(file.readInteger("MainForm", "Width", -1), 834);
    EXPECT_EQ(file.readInteger("MainForm", "Height", -1), 661);
    EXPECT_EQ(file.readInteger("ViewForm", "Left", -1), 5000);
    EXPECT_EQ(file.readInteger("ViewForm", "Top", -1), 4000);
}

} // namespace
