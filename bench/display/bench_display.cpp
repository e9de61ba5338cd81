#include "bench/display/full_capture.h"
#include "bench/display/viewport.h"
#include "bench/support/floor_ratio_reporter.h"
#include "display/diagram_renderer.h"
#include "display/scale_table.h"
#include "display/zoom.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryFile>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace display;
using bench::baseScene;
using bench::fullCapture;
using bench::kViewportHeight;
using bench::kViewportWidth;
using bench::paintViewport;
using bench::PeakGrowth;
using bench::solidImage;

// The floor: the same viewport produced the plain way, filled and covered with the background
// and as many tiles as it shows, straight from the scene's images with QPainter.
void BM_ViewportFloor(benchmark::State& state) {
    const DiagramScene scene = baseScene();
    const QImage& background = scene.background();
    const QImage& tile = scene.tile();
    QImage viewport(kViewportWidth, kViewportHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&viewport);
        painter.fillRect(viewport.rect(), Qt::black);
        painter.drawImage(0, 0, background);
        for (int x = background.width(); x < kViewportWidth; x += tile.width()) {
            painter.drawImage(x, 0, tile);
        }
        painter.end();
        benchmark::DoNotOptimize(viewport.constBits());
    }
}
BENCHMARK(BM_ViewportFloor)->Unit(benchmark::kMillisecond);

// What "Redibujar" does to the scene: the background loaded again, then the whole capture's
// geometry at the scale.
void redraw(DiagramScene& scene, const capture::Channels& channels, double usPerPixel) {
    scene.setBackground(solidImage(500, 415, qRgb(0, 0, 0)));
    scene.setGeometry(*buildDiagram(channels, usPerPixel, scene.pictureSize()));
}

// "Redibujar" at one scale: the geometry of the whole capture and the first paint.
void BM_RedrawAndFirstPaint(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const double usPerPixel = scaleAt(index)->usPerPixel;
    const capture::Channels channels = fullCapture();
    DiagramScene scene = baseScene();
    QImage viewport(kViewportWidth, kViewportHeight, QImage::Format_RGB32);
    const PeakGrowth peak;
    for (auto _ : state) {
        redraw(scene, channels, usPerPixel);
        paintViewport(viewport, scene, 0);
        benchmark::DoNotOptimize(viewport.constBits());
    }
    state.counters["peak_growth_MB"] = peak.megabytes();
    state.counters["width_px"] = static_cast<double>(scene.width());
    state.counters["segments"] = static_cast<double>(scene.geometry().segments.size());
    state.SetLabel(std::string(scaleAt(index)->text));
}
BENCHMARK(BM_RedrawAndFirstPaint)->DenseRange(0, kScaleCount - 1)->Unit(benchmark::kMillisecond);

// One scroll step at the finest scale: the whole viewport painted again, shifted by ten
// columns (the scroll bar's single step), in the middle of the capture.
void BM_ScrollStepFinest(benchmark::State& state) {
    DiagramScene scene = baseScene();
    scene.setGeometry(*buildDiagram(fullCapture(), scaleAt(0)->usPerPixel, scene.pictureSize()));
    QImage viewport(kViewportWidth, kViewportHeight, QImage::Format_RGB32);
    std::int64_t x = scene.width() / 2;
    const PeakGrowth peak;
    for (auto _ : state) {
        x += 10;
        paintViewport(viewport, scene, x);
        benchmark::DoNotOptimize(viewport.constBits());
    }
    state.counters["peak_growth_MB"] = peak.megabytes();
    state.counters["width_px"] = static_cast<double>(scene.width());
    state.SetLabel("50 uS");
}
BENCHMARK(BM_ScrollStepFinest)->Unit(benchmark::kMillisecond);

// On a screen of ratio range / 100 (1, 1.25, 1.5, 2): the same 1600 x 415 logical viewport as
// an image of its device pixels, and the bitmaps read for that screen (the 2x ones at 2).
double ratioOf(const benchmark::State& state) {
    return static_cast<double>(state.range(0)) / 100;
}

QImage scaledViewport(double ratio) {
    QImage image(static_cast<int>(std::ceil(kViewportWidth * ratio)),
                 static_cast<int>(std::ceil(kViewportHeight * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

DiagramScene scaledScene(double ratio) {
    const int b = ratio >= 2 ? 2 : 1;
    QImage background = solidImage(500 * b, 415 * b, qRgb(0, 0, 0));
    QImage tile = solidImage(100 * b, 415 * b, qRgb(0, 0, 40));
    background.setDevicePixelRatio(b);
    tile.setDevicePixelRatio(b);
    DiagramScene scene;
    scene.setBackground(background);
    scene.setTile(tile);
    return scene;
}

// The floor on a scaled screen: the viewport filled and covered with the background and tiles
// with QPainter, which enlarges them pixel by pixel, no diagram code at all.
void BM_ViewportFloorScaled(benchmark::State& state) {
    const DiagramScene scene = scaledScene(ratioOf(state));
    QImage viewport = scaledViewport(ratioOf(state));
    for (auto _ : state) {
        QPainter painter(&viewport);
        painter.fillRect(QRect(0, 0, kViewportWidth, kViewportHeight), Qt::black);
        painter.drawImage(0, 0, scene.background());
        for (int x = 500; x < kViewportWidth; x += 100) {
            painter.drawImage(x, 0, scene.tile());
        }
        painter.end();
        benchmark::DoNotOptimize(viewport.constBits());
    }
    state.SetLabel("ratio " + std::to_string(state.range(0)) + "%");
}
BENCHMARK(BM_ViewportFloorScaled)
    ->Arg(100)
    ->Arg(125)
    ->Arg(150)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

// BM_ScrollStepFinest on a scaled screen: the whole viewport painted on its device pixels.
void BM_ScrollStepFinestScaled(benchmark::State& state) {
    DiagramScene scene = scaledScene(ratioOf(state));
    scene.setGeometry(*buildDiagram(fullCapture(), scaleAt(0)->usPerPixel, scene.pictureSize()));
    QImage viewport = scaledViewport(ratioOf(state));
    std::int64_t x = scene.width() / 2;
    for (auto _ : state) {
        x += 10;
        paintViewport(viewport, scene, x);
        benchmark::DoNotOptimize(viewport.constBits());
    }
    state.SetLabel("50 uS, ratio " + std::to_string(state.range(0)) + "%");
}
BENCHMARK(BM_ScrollStepFinestScaled)
    ->Arg(100)
    ->Arg(125)
    ->Arg(150)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

// One zoom step at the finest scale, as Ctrl + wheel takes it, to the new frame: the
// background reloaded, the geometry of the whole capture at the new scale, the view placed so
// the time under the pointer stays there, and the whole viewport painted. 0: into "50 uS" from
// "100 uS"; 1: out of "50 uS" into "100 uS". In the middle of the capture.
void BM_ZoomStepFinest(benchmark::State& state) {
    const bool in = state.range(0) == 0;
    const double fromUs = scaleAt(in ? 1 : 0)->usPerPixel;
    const double toUs = scaleAt(in ? 0 : 1)->usPerPixel;
    const capture::Channels channels = fullCapture();
    DiagramScene scene = baseScene();
    scene.setGeometry(*buildDiagram(channels, fromUs, scene.pictureSize()));
    const std::int64_t scroll = scene.width() / 2;
    constexpr int kPointerX = kViewportWidth / 3;
    QImage viewport(kViewportWidth, kViewportHeight, QImage::Format_RGB32);
    const PeakGrowth peak;
    for (auto _ : state) {
        redraw(scene, channels, toUs);
        const std::int64_t x =
            anchoredScroll(fromUs, toUs, kPointerX, scroll, scene.width() - kViewportWidth);
        paintViewport(viewport, scene, x);
        benchmark::DoNotOptimize(viewport.constBits());
    }
    state.counters["peak_growth_MB"] = peak.megabytes();
    state.counters["width_px"] = static_cast<double>(scene.width());
    state.SetLabel(in ? "100 uS -> 50 uS" : "50 uS -> 100 uS");
}
BENCHMARK(BM_ZoomStepFinest)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// One keyboard scroll step at the finest scale: a division (100 columns) on, the whole viewport
// painted again (the window paints only the strip that comes into view).
void BM_DivisionStepFinest(benchmark::State& state) {
    DiagramScene scene = baseScene();
    scene.setGeometry(*buildDiagram(fullCapture(), scaleAt(0)->usPerPixel, scene.pictureSize()));
    QImage viewport(kViewportWidth, kViewportHeight, QImage::Format_RGB32);
    const std::int64_t last = scene.width() - kViewportWidth;
    std::int64_t x = scene.width() / 2;
    for (auto _ : state) {
        x = x + kDivisionPixels > last ? 0 : x + kDivisionPixels;
        paintViewport(viewport, scene, x);
        benchmark::DoNotOptimize(viewport.constBits());
    }
    state.counters["width_px"] = static_cast<double>(scene.width());
    state.SetLabel("50 uS");
}
BENCHMARK(BM_DivisionStepFinest)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A screen wide enough for a main window whose diagram shows the same 1600 columns as the
    // bare viewport (the offscreen default, 800 x 600, would hold the window to 800).
    QTemporaryFile screen(QDir::tempPath() + QStringLiteral("/quonstrel-bench-screen-XXXXXX.json"));
    if (!screen.open() ||
        screen.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 2560,
                         "height": 1440, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") <
            0 ||
        !screen.flush()) {
        std::cerr << "cannot write the offscreen screen's description\n";
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.fileName()).toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    bench::FloorRatioReporter reporter("BM_ViewportFloor",
                                       bench::FloorRatioReporter::Figure::CpuTime, "CPU time");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
