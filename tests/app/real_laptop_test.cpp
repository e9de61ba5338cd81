// The program on a common laptop's screen, 1366 x 768 at a scale of 1.25, under a real window
// manager: the whole window, its status bar and "Enviar Conf." on the screen, and the button
// answering a click there.
#include "app/main_window.h"
#include "settings/ini_file.h"
#include "tests/app/app_fixture.h"
#include "tests/app/scaled_pixels.h"
#include "tests/app/x_desktop.h"
#include "tests/support/bin_folder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_probe_process.h"

#include <QCoreApplication>
#include <QProcess>

#include <filesystem>

#include <gtest/gtest.h>

namespace {

// Some painting: not all the pixels the same.
bool painted(const QByteArray& rgb) {
    return rgb.size() > 3 && rgb.count(rgb.left(3)) * 3 != rgb.size();
}

TEST(RealLaptop, TheStatusBarAndEnviarConfAreOnTheScreen) {
    const QStringList missing = XDesktop::missingTools();
    if (!missing.isEmpty()) {
        GTEST_SKIP() << "No X server with a window manager to run on: "
                     << missing.join(QStringLiteral(", ")).toStdString()
                     << " not installed (scripts/deps.sh installs them)";
    }
    const QSize screen(1366, 768);
    const qreal factor = 1.25;
    XDesktop d(screen);
    ASSERT_TRUE(d.ready()) << d.failure().toStdString();
    TempDir dir;
    const std::filesystem::path bin(binFolder());
    std::filesystem::copy(bin / "quonstrel", dir.path() / "quonstrel");
    std::filesystem::copy(bin / "images", dir.path() / "images");
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    settings::IniFile(dir.file("quonstcfg")).writeString("Probe", "Device", probe.device());

    QProcessEnvironment environment = d.environment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(factor));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    program.start(QString::fromStdString(dir.file("quonstrel")), {});
    const QString main = d.waitForWindow(QString::fromLatin1(app::MainWindow::kTitle));
    ASSERT_FALSE(main.isEmpty()) << "no main window";

    // The program moves its window inside the screen at its first activation, once the frame
    // is known, which can come a moment after the window manager has framed it.
    EXPECT_TRUE(XDesktop::pollUntil([&] {
        return QRect(QPoint(0, 0), screen).contains(d.outline(main));
    })) << "the window reaches past the screen";
    const QSize inner = d.place(main).inner;
    // The status bar along the window's bottom, painted.
    const int barHeight = static_cast<int>(std::ceil(19 * factor));
    EXPECT_TRUE(XDesktop::pollUntil([&] {
        return painted(
            d.pixels(main, QRect(0, inner.height() - barHeight, inner.width(), barHeight)));
    })) << "no status bar at the window's bottom";

    // The controls' places, unscrolled, from the designed window built offscreen.
    AppFixture fx;
    app::MainWindow designed(fx.store());
    designed.show();
    QCoreApplication::processEvents();
    const auto place = [&](const char* name) {
        const auto& control = *designed.findChild<QWidget*>(QString::fromLatin1(name));
        return onDevicePixels(QRect(control.mapTo(&designed, QPoint(0, 0)), control.size()),
                              factor);
    };
    const QRect upload = place("uploadOptionsButton");
    EXPECT_LE(upload.bottom(), inner.height() - barHeight) << "Enviar Conf. under the status bar";

    // Connected, "Enviar Conf." asks before it sends: its box proves the click reached it.
    QByteArray off;
    EXPECT_TRUE(XDesktop::pollUntil([&] {
        off = d.pixels(main, upload);
        return painted(off);
    }));
    d.click(main, place("connectButton").center());
    EXPECT_TRUE(XDesktop::pollUntil([&] { return d.pixels(main, upload) != off; }))
        << "Conectar did not enable Enviar Conf.";
    d.click(main, upload.center());
    const QString box = d.waitForWindow(QStringLiteral("Confirm"));
    EXPECT_FALSE(box.isEmpty()) << "Enviar Conf. did not ask";
    if (!box.isEmpty()) {
        d.press(box, QStringLiteral("Escape"));
        EXPECT_TRUE(d.waitUntilGone(box));
    }
    d.closeWindow(main);
    EXPECT_TRUE(program.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

} // namespace
