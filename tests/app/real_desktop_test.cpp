// The program on an X server with a real window manager: what offscreen tests cannot show.
#include "app/main_window.h"
#include "capture/channel_controls.h"
#include "settings/ini_file.h"
#include "tests/app/app_fixture.h"
#include "tests/app/scaled_pixels.h"
#include "tests/app/x_desktop.h"
#include "tests/support/bin_folder.h"
#include "tests/support/stroke_widths.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_probe_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QWidget>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

namespace {

const QString kMainTitle = QString::fromLatin1(app::MainWindow::kTitle);
const QString kLogTitle = QStringLiteral("Mensajes");
const QString kValuesTitle = QStringLiteral("Valores");

// Where the main window's controls are, inside the window: taken from the same window built
// offscreen at the inner size the desktop gave it.
class ControlPlaces {
public:
    explicit ControlPlaces(QSize inner) : m_window(m_fx.store()) {
        m_window.show();
        QCoreApplication::processEvents();
        m_window.resize(inner);
        QCoreApplication::processEvents();
    }
    QRect operator[](const char* name) const {
        const auto* control = m_window.findChild<QWidget*>(QString::fromLatin1(name));
        return control == nullptr ? QRect()
                                  : QRect(control->mapTo(&m_window, QPoint(0, 0)), control->size());
    }

private:
    AppFixture m_fx;
    app::MainWindow m_window;
};

// Some painting: not all the pixels the same.
bool painted(const QByteArray& rgb) {
    return rgb.size() > 3 && rgb.count(rgb.left(3)) * 3 != rgb.size();
}

struct Stored {
    std::map<std::string, int> values;
    bool operator==(const Stored&) const = default;
};

const char* const kPlaceKeys[] = {"Left", "Top", "Width", "Height"};

Stored stored(const settings::IniFile& file) {
    Stored s;
    for (const char* section : {"MainForm", "MsgForm", "ViewForm"}) {
        for (const char* key : kPlaceKeys) {
            s.values[std::string(section) + "." + key] = file.readInteger(section, key, -1);
        }
    }
    return s;
}

// A place as the settings file holds it: the frame's corner, the inner size less 6 by 4.
void writePlace(settings::IniFile& file, const char* section, const QRect& stored) {
    file.writeInteger(section, "Left", stored.x());
    file.writeInteger(section, "Top", stored.y());
    file.writeInteger(section, "Width", stored.width());
    file.writeInteger(section, "Height", stored.height());
}

// What one run of the program showed: where each window was, and the whole of its frame.
struct Shown {
    XDesktop::Place main;
    XDesktop::Place log;
    XDesktop::Place values;
    QRect mainOutline;
    QRect logOutline;
    QRect valuesOutline;
};

class RealDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList missing = XDesktop::missingTools();
        if (!missing.isEmpty()) {
            GTEST_SKIP() << "No X server with a window manager to run on: "
                         << missing.join(QStringLiteral(", ")).toStdString()
                         << " not installed (scripts/deps.sh installs them)";
        }
        startDesktop(QSize(1280, 1024));
        // A copy of the program beside its own settings file, and its images.
        const std::filesystem::path bin(binFolder());
        std::filesystem::copy(bin / "quonstrel", m_dir.path() / "quonstrel");
        std::filesystem::copy(bin / "images", m_dir.path() / "images");
    }

    // A desktop of one screen of this size, in place of the one there was.
    void startDesktop(QSize screen) {
        m_desktop.reset();
        m_desktop = std::make_unique<XDesktop>(screen);
        ASSERT_TRUE(m_desktop->ready()) << m_desktop->failure().toStdString();
    }

    // Waits for the window titled title (opened by a click on button, if given) and closes it
    // with the title bar; where it was shown.
    std::pair<XDesktop::Place, QRect>
    shownAndClosed(const QString& main, std::optional<QPoint> button, const QString& title) {
        XDesktop& d = *m_desktop;
        if (button) {
            d.click(main, *button);
        }
        const QString window = d.waitForWindow(title);
        EXPECT_FALSE(window.isEmpty()) << "no window titled " << title.toStdString();
        if (window.isEmpty()) {
            return {};
        }
        EXPECT_EQ(d.caption(window).toStdString(), title.toStdString());
        const std::pair<XDesktop::Place, QRect> shown{d.place(window), d.outline(window)};
        d.closeWindow(window);
        EXPECT_TRUE(d.waitUntilGone(window)) << title.toStdString() << " did not close";
        return shown;
    }

    // Starts the program, connects, downloads (which opens "Valores", closed at once so that it
    // covers no control on a small screen), picks the next scale, redraws, sends the options,
    // opens "Mensajes" and "Valores", and closes every window as an operator does with the title
    // bar.
    Shown runOnce() {
        XDesktop& d = *m_desktop;
        QProcess program;
        program.setProcessEnvironment(d.environment());
        program.setWorkingDirectory(QString::fromStdString(m_dir.path().string()));
        program.start(QString::fromStdString(m_dir.file("quonstrel")), {});
        Shown run;
        const QString main = d.waitForWindow(kMainTitle);
        EXPECT_FALSE(main.isEmpty()) << "no main window titled " << kMainTitle.toStdString();
        if (main.isEmpty()) {
            return run;
        }
        EXPECT_EQ(d.caption(main).toStdString(), kMainTitle.toStdString());
        run.main = d.place(main);
        run.mainOutline = d.outline(main);
        const ControlPlaces controls(run.main.inner);
        const QRect download = controls["downloadButton"];
        const QRect view = controls["viewer"];

        // "Descargar" is off until "Conectar" has found the probe.
        QByteArray downloadOff;
        EXPECT_TRUE(XDesktop::pollUntil([&] {
            downloadOff = d.pixels(main, download);
            return painted(downloadOff);
        }));
        d.click(main, controls["connectButton"].center());
        EXPECT_TRUE(XDesktop::pollUntil([&] {
            const QByteArray now = d.pixels(main, download);
            return painted(now) && now != downloadOff;
        })) << "Conectar did not enable Descargar";

        // The diagram changes when the download has ended, and "Descargar" is on again.
        const QByteArray viewBefore = d.pixels(main, view);
        d.click(main, download.center());
        EXPECT_TRUE(XDesktop::pollUntil([&] {
            return d.pixels(main, view) != viewBefore && d.pixels(main, download) != downloadOff;
        })) << "Descargar drew no diagram";

        const XDesktop::Place valuesOnDownload =
            shownAndClosed(main, std::nullopt, kValuesTitle).first;

        d.wheelDown(main, controls["scaleList"].center());
        d.click(main, controls["redrawButton"].center());

        // A confirmation and a message box, each titled with its own caption only.
        d.click(main, controls["uploadOptionsButton"].center());
        const QString confirm = d.waitForWindow(QStringLiteral("Confirm"));
        EXPECT_FALSE(confirm.isEmpty()) << "no box titled Confirm";
        if (!confirm.isEmpty()) {
            EXPECT_EQ(d.caption(confirm).toStdString(), "Confirm");
            // "Cancelar" is the box's default: the operator moves to "Aceptar" first.
            d.press(confirm, QStringLiteral("Tab"));
            d.press(confirm, QStringLiteral("Return"));
            EXPECT_TRUE(d.waitUntilGone(confirm));
            const QString done = d.waitForWindow(kMainTitle, main);
            EXPECT_FALSE(done.isEmpty()) << "no box titled " << kMainTitle.toStdString();
            if (!done.isEmpty()) {
                EXPECT_EQ(d.caption(done).toStdString(), kMainTitle.toStdString());
                d.press(done, QStringLiteral("Return"));
                EXPECT_TRUE(d.waitUntilGone(done));
            }
        }

        std::tie(run.log, run.logOutline) =
            shownAndClosed(main, controls["eventLogButton"].center(), kLogTitle);
        std::tie(run.values, run.valuesOutline) =
            shownAndClosed(main, controls["valuesButton"].center(), kValuesTitle);
        EXPECT_EQ(run.values, valuesOnDownload) << "\"Ver Valores\" opened it elsewhere";
        d.closeWindow(main);
        EXPECT_TRUE(program.waitForFinished(60000)) << "the program did not end";
        const std::string said = program.readAllStandardError().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said;
        EXPECT_EQ(program.exitCode(), 0) << said;
        return run;
    }

    std::string settingsPath() const { return m_dir.file("quonstcfg"); }
    std::string tracePath() const { return m_dir.file("Quonstrel.trc"); }

    TempDir m_dir;
    std::unique_ptr<XDesktop> m_desktop;
};

TEST_F(RealDesktop, WindowsComeBackWhereTheyWereClosedRunAfterRun) {
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    settings::IniFile file(settingsPath());
    file.writeString("Probe", "Device", probe.device());
    file.writeInteger("Common Settings", "Scale", 3);
    // Stored places as a file in use holds them: frame corner, inner size less 6 by 4. Apart,
    // so that no window covers a control the test clicks ("Valores" opens after a download).
    const std::pair<const char*, QRect> places[] = {{"MainForm", {10, 40, 834, 661}},
                                                    {"MsgForm", {20, 740, 420, 200}},
                                                    {"ViewForm", {860, 40, 400, 300}}};
    for (const auto& [section, r] : places) {
        writePlace(file, section, r);
    }
    const Stored before = stored(file);

    const XDesktop::Place main{{10, 40}, {840, 665}};
    const XDesktop::Place log{{20, 740}, {426, 204}};
    const XDesktop::Place values{{860, 40}, {406, 304}};
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        const Shown seen = runOnce();
        EXPECT_EQ(seen.main, main);
        EXPECT_EQ(seen.log, log);
        EXPECT_EQ(seen.values, values);
        EXPECT_EQ(stored(file).values, before.values);
        // Each run took the next scale: the clicks reached the window after the download.
        EXPECT_EQ(file.readInteger("Common Settings", "Scale", -1), 3 + run);
        QFile trace(QString::fromStdString(tracePath()));
        ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
        const QByteArray sent = trace.readAll();
        EXPECT_TRUE(sent.contains("Transmit: W") && sent.contains("Transmit: X"))
            << sent.constData();
    }
}

// Closed on a large screen with the main window near its bottom right and "Valores" far right,
// the windows come back on a laptop's 1024 x 768 screen wholly inside it: moved just enough,
// then stored where they are, so the next run shows them there again.
TEST_F(RealDesktop, WindowsClosedOnALargeScreenComeBackInsideASmallerOne) {
    startDesktop(QSize(1024, 768));
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    settings::IniFile file(settingsPath());
    file.writeString("Probe", "Device", probe.device());
    // Places a 1600 x 1000 screen holds.
    const std::pair<const char*, QRect> places[] = {{"MainForm", {700, 300, 834, 661}},
                                                    {"MsgForm", {30, 750, 420, 200}},
                                                    {"ViewForm", {1150, 20, 400, 230}}};
    for (const auto& [section, r] : places) {
        writePlace(file, section, r);
    }
    const QRect screen(0, 0, 1024, 768);
    Shown first;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        const Shown seen = runOnce();
        for (const QRect& outline : {seen.mainOutline, seen.logOutline, seen.valuesOutline}) {
            EXPECT_TRUE(screen.contains(outline)) << outline.x() << "," << outline.y() << " "
                                                  << outline.width() << "x" << outline.height();
        }
        // Moved no further than into the screen's corner; sizes kept.
        EXPECT_EQ(seen.mainOutline.bottomRight(), screen.bottomRight());
        EXPECT_EQ(seen.main.inner, QSize(840, 665));
        EXPECT_EQ(seen.valuesOutline.right(), screen.right());
        EXPECT_EQ(seen.values.frame.y(), 20);
        EXPECT_EQ(seen.values.inner, QSize(406, 234));
        EXPECT_EQ(seen.log.frame.x(), 30);
        EXPECT_EQ(seen.logOutline.bottom(), screen.bottom());
        EXPECT_EQ(seen.log.inner, QSize(426, 204));
        if (run == 1) {
            first = seen;
        } else {
            EXPECT_EQ(seen.main, first.main);
            EXPECT_EQ(seen.log, first.log);
            EXPECT_EQ(seen.values, first.values);
        }
    }
}

// The program on a screen scaled by QT_SCALE_FACTOR, which takes twice the pixels of the other
// tests' screen so that the window fits it at 2.
class ScaledDesktop : public RealDesktop {
protected:
    void SetUp() override {
        RealDesktop::SetUp();
        if (!IsSkipped()) {
            startDesktop(QSize(2048, 1536));
        }
    }

    // What one run showed: its window as the screen shows it, and where the diagram and the
    // scale strip are on it.
    struct Shot {
        QImage image;
        QRect diagram;
        QPoint strip;
    };

    // Starts the program at the scale factor, connects, downloads, closes "Valores", redraws
    // and scrolls; then takes the window's pixels and closes it. Kept as name.png in the folder
    // QUONSTREL_SCREENSHOTS names, when set, for a person to look at.
    Shot runScaled(qreal factor, const QString& name) {
        XDesktop& d = *m_desktop;
        QProcessEnvironment environment = d.environment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(factor));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(m_dir.path().string()));
        program.start(QString::fromStdString(m_dir.file("quonstrel")), {});
        Shot shot;
        const QString main = d.waitForWindow(kMainTitle);
        EXPECT_FALSE(main.isEmpty()) << "no main window titled " << kMainTitle.toStdString();
        if (main.isEmpty()) {
            return shot;
        }
        const QSize inner = d.place(main).inner;
        // The controls' logical places from the window built at its logical size.
        const ControlPlaces controls((QSizeF(inner) / factor).toSize());
        const auto device = [&](const char* control) {
            return onDevicePixels(controls[control], factor);
        };
        shot.diagram = device("diagramView");
        shot.strip = device("scaleStrip").topLeft();

        const QRect download = device("downloadButton");
        QByteArray downloadOff;
        EXPECT_TRUE(XDesktop::pollUntil([&] {
            downloadOff = d.pixels(main, download);
            return painted(downloadOff);
        }));
        d.click(main, device("connectButton").center());
        EXPECT_TRUE(XDesktop::pollUntil([&] {
            const QByteArray now = d.pixels(main, download);
            return painted(now) && now != downloadOff;
        })) << "Conectar did not enable Descargar";
        d.click(main, download.center());
        // The capture arrived when its values are shown; they would cover part of the window.
        const QString values = d.waitForWindow(kValuesTitle);
        EXPECT_FALSE(values.isEmpty()) << "the download showed no values";
        if (!values.isEmpty()) {
            d.closeWindow(values);
            EXPECT_TRUE(d.waitUntilGone(values));
        }
        const QRgb aqua = qRgb(capture::kChannelLights[0].lit.r, capture::kChannelLights[0].lit.g,
                               capture::kChannelLights[0].lit.b);
        const auto take = [&] {
            const QByteArray rgb = d.pixels(main, QRect(QPoint(0, 0), inner));
            const qsizetype bytesPerLine = qsizetype{3} * inner.width();
            if (rgb.size() != bytesPerLine * inner.height()) {
                return QImage();
            }
            return QImage(reinterpret_cast<const uchar*>(rgb.constData()), inner.width(),
                          inner.height(), bytesPerLine, QImage::Format_RGB888)
                .convertToFormat(QImage::Format_RGB32);
        };
        d.click(main, device("redrawButton").center());
        QImage drawn;
        EXPECT_TRUE(XDesktop::pollUntil([&] {
            drawn = take();
            return !drawn.isNull() && !strokeWidths(drawn, shot.diagram, aqua).horizontal.empty();
        })) << "Redibujar drew no trace";
        // Scrolled by the scroll bar: a page (at 1.5 not a whole number of device pixels, so
        // painted anew) and a step of 10 (moved as it is); read once the window stays the same.
        const QRect bar = controls["diagramView"];
        d.click(main, onDevicePixels(
                          QRect(bar.left() + bar.width() * 4 / 5, bar.bottom() - 5, 1, 1), factor)
                          .center());
        d.click(main,
                onDevicePixels(QRect(bar.right() - 5, bar.bottom() - 5, 1, 1), factor).center());
        EXPECT_TRUE(XDesktop::pollUntil([&] {
            const QImage before = shot.image;
            shot.image = take();
            return !shot.image.isNull() && shot.image != drawn && shot.image == before;
        })) << "the diagram did not scroll";
        const QString folder = qEnvironmentVariable("QUONSTREL_SCREENSHOTS");
        if (!folder.isEmpty() && QDir().mkpath(folder)) {
            shot.image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
        d.closeWindow(main);
        EXPECT_TRUE(program.waitForFinished(60000)) << "the program did not end";
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        return shot;
    }
};

// At 2 and at 1.5 the traces of channels 1 and 2 cross every column of a flat stretch and every
// row of an edge in ceil(factor) device pixels, and each icon square of the strip is an icon
// file drawn for the screen pixel for pixel: the 2x files at 2 (no 1x icon enlarged), the 1x
// ones on whole device pixels at 1.5 (nothing blended).
TEST_F(ScaledDesktop, TracesKeepOneWidthAndIconsAreSharpAtTwoAndOneAndAHalf) {
    VirtualProbeProcess probe;
    ASSERT_FALSE(probe.device().empty());
    settings::IniFile file(settingsPath());
    file.writeString("Probe", "Device", probe.device());
    file.writeInteger("Common Settings", "Scale", 9);
    file.writeInteger("MainForm", "Left", 10);
    file.writeInteger("MainForm", "Top", 10);
    for (const qreal factor : {2.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "QT_SCALE_FACTOR=" << factor);
        const Shot shot = runScaled(factor, QStringLiteral("scale-%1").arg(factor));
        ASSERT_FALSE(shot.image.isNull());
        const int width = static_cast<int>(std::ceil(factor));
        for (const capture::ChannelLight& light :
             {capture::kChannelLights[0], capture::kChannelLights[1]}) {
            const StrokeWidths widths =
                strokeWidths(shot.image, shot.diagram, qRgb(light.lit.r, light.lit.g, light.lit.b));
            ASSERT_EQ(widths.horizontal.size(), 1u);
            ASSERT_EQ(widths.vertical.size(), 1u);
            EXPECT_EQ(widths.horizontal.begin()->first, width);
            EXPECT_EQ(widths.vertical.begin()->first, width);
            EXPECT_GT(widths.horizontal.begin()->second, 100);
            EXPECT_GT(widths.vertical.begin()->second, 500);
        }
        const QString images = QString::fromStdString(binFolder() + "/images");
        int lamps = 0;
        for (const auto& tops : capture::kIconRowTops) {
            for (const int top : tops) {
                const std::optional<capture::Icon> shown =
                    iconShown(shot.image, shot.strip, factor, top, images);
                ASSERT_TRUE(shown.has_value())
                    << "the icon square at " << top << " is no icon file";
                lamps += *shown == capture::Icon::On || *shown == capture::Icon::Off ? 1 : 0;
            }
        }
        EXPECT_EQ(lamps, capture::kChannelCount);
    }
}

} // namespace
