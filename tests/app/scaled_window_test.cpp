// The main window at the scale factor the run was started with (QT_SCALE_FACTOR, 1 unless
// ctest sets 1.25, 1.5 or 2): the bitmaps drawn for the screen's density, traces of one width
// along their whole length, lamps of one size alike. Read on the window's own device pixels.
#include "app/main_window.h"
#include "capture/capture_file.h"
#include "capture/channel_controls.h"
#include "tests/app/app_fixture.h"
#include "tests/app/scaled_pixels.h"
#include "tests/app/window_controls.h"
#include "tests/capture/capture_builder.h"
#include "tests/support/file_bytes.h"
#include "tests/support/stroke_widths.h"
#include "tests/support/temp_dir.h"
#include "ui/status_light.h"

#include <QImage>
#include <QPixmap>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The window with the demo-like capture read by "Recuperar" and drawn at its scale.
struct ScaledWindow {
    ScaledWindow() : w(fx.store()) {
        w.show();
        const QString path = QString::fromStdString(scratch.file("demo.qcap"));
        EXPECT_TRUE(writeBytes(
            path, QByteArray::fromStdString(capture::captureFileText(capture_test::demoLike()))));
        fx.dialogs().fileAnswers << path;
        click(w, "loadButton");
        click(w, "redrawButton");
    }

    // The run's scale factor, which the window takes as its device pixel ratio.
    qreal ratio() const {
        const qreal ratio = w.devicePixelRatio();
        EXPECT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        return ratio;
    }
    // The window as the screen shows it, in device pixels.
    QImage shot() { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Where a control lies on the shot: Qt puts each of its edges on the nearest device pixel.
    QRect onShot(const char* name) const {
        const auto& control = child<QWidget>(w, name);
        return onDevicePixels(QRect(control.mapTo(&w, QPoint(0, 0)), control.size()), ratio());
    }

    AppFixture fx;
    TempDir scratch;
    app::MainWindow w;
};

// Each icon square of the strip is, pixel for pixel, one of the icon files drawn for the
// screen: at 2 the 2x files, whose lamps and arrows differ from the 1x ones enlarged; below 2
// the 1x files, each pixel on one or two device pixels, never blended.
TEST(ScaledWindow, StripIconsAreTheFilesDrawnForTheScreenPixelForPixel) {
    ScaledWindow s;
    const QImage shot = s.shot();
    const QPoint strip = s.onShot("scaleStrip").topLeft();
    int lamps = 0;
    for (const auto& tops : capture::kIconRowTops) {
        for (const int top : tops) {
            const std::optional<capture::Icon> shown =
                iconShown(shot, strip, s.ratio(), top, QStringLiteral("images"));
            ASSERT_TRUE(shown.has_value()) << "the icon square at " << top << " is no icon file";
            lamps += *shown == capture::Icon::On || *shown == capture::Icon::Off ? 1 : 0;
        }
    }
    EXPECT_EQ(lamps, capture::kChannelCount); // each channel shows its lamp
}

// Channel 1's square wave and channel 2's pulses: every column of a flat stretch and every row
// of an edge crosses the line in the same number of device pixels, ceil(r).
TEST(ScaledWindow, TracesKeepOneWidthAlongTheirWholeLength) {
    ScaledWindow s;
    const QImage shot = s.shot();
    const QRect viewer = s.onShot("diagramView");
    const int width = static_cast<int>(std::ceil(s.ratio()));
    for (const capture::ChannelLight& light :
         {capture::kChannelLights[0], capture::kChannelLights[1]}) {
        const StrokeWidths widths =
            strokeWidths(shot, viewer, qRgb(light.lit.r, light.lit.g, light.lit.b));
        ASSERT_EQ(widths.horizontal.size(), 1u);
        ASSERT_EQ(widths.vertical.size(), 1u);
        EXPECT_EQ(widths.horizontal.begin()->first, width);
        EXPECT_EQ(widths.vertical.begin()->first, width);
        EXPECT_GT(widths.horizontal.begin()->second, 200);
        EXPECT_GT(widths.vertical.begin()->second, 1000);
    }
}

// The size of the patch of colour inside area.
QSize patchSize(const QImage& image, const QRect& area, QColor colour) {
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == colour.rgb()) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found.size();
}

// Lamps of one size at different places: Qt gives each a device height of 10 or 11 at 1.5 by
// where it lies; each fills the rows all of them have.
TEST(ScaledWindow, LampsOfOneSizeAreAlike) {
    ScaledWindow s;
    const QImage shot = s.shot();
    const qreal r = s.ratio();
    for (const std::vector<const char*>& lamps :
         {std::vector<const char*>{"channelLight1", "channelLight2", "channelLight3"},
          std::vector<const char*>{"connectedLight", "ctsLight", "rxLight", "txLight"}}) {
        const auto& first = child<ui::StatusLight>(s.w, lamps.front());
        const QSize expected(static_cast<int>(std::floor(first.width() * r + 1e-9)),
                             static_cast<int>(std::floor(first.height() * r + 1e-9)));
        for (const char* name : lamps) {
            const auto& lamp = child<ui::StatusLight>(s.w, name);
            EXPECT_EQ(patchSize(shot, s.onShot(name).adjusted(-1, -1, 1, 1), lamp.currentColor()),
                      expected)
                << name;
        }
    }
}

} // namespace
