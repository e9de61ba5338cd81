#include "display/diagram_renderer.h"
#include "display/scale_table.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace display;

constexpr int kViewportWidth = 1600;
constexpr int kViewportHeight = 415;
constexpr std::int64_t kCaptureUs = 5'000'000;

// kB of a /proc/self/status field such as VmHWM or VmRSS.
std::int64_t statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            std::istringstream values(line.substr(field.size() + 1));
            std::int64_t kb = 0;
            values >> kb;
            return kb;
        }
    }
    return 0;
}

// Sets the peak back to the current size, so each scale's peak is its own.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A row from two times in whole microseconds, five ticks each.
capture::TEdgePair rowAtUs(std::int64_t fallUs, std::int64_t raiseUs) {
    const capture::TimerStamp fall = capture::splitTicks(fallUs * 5);
    const capture::TimerStamp raise = capture::splitTicks(raiseUs * 5);
    return {raise.rtcc, raise.ticks, fall.rtcc, fall.ticks};
}

// Three full channels, 192 pulses each, spread over five seconds; one channel per mode.
capture::TChannels fullCapture() {
    capture::TChannels channels{};
    const std::int64_t period = kCaptureUs / capture::EdgeCapacity;
    for (std::size_t c = 0; c < channels.size(); ++c) {
        capture::TChannelData& ch = channels[c];
        ch.Active = true;
        ch.Raise = c != 1;
        ch.Fall = c != 0;
        const auto offset = static_cast<std::int64_t>(c) * period / 7;
        for (std::size_t i = 0; i < ch.Edges.size(); ++i) {
            const std::int64_t start = static_cast<std::int64_t>(i) * period + offset + 100;
            ch.Edges[i] =
                ch.Raise ? rowAtUs(start + period / 3, start) : rowAtUs(start, start + period / 3);
        }
    }
    return channels;
}

QImage solidImage(int width, int height, QRgb color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

DiagramScene baseScene() {
    DiagramScene scene;
    scene.setBackground(solidImage(500, 415, qRgb(0, 0, 0)));
    scene.setTile(solidImage(100, 415, qRgb(0, 0, 40)));
    return scene;
}

void paintViewport(QImage& viewport, const DiagramScene& scene, std::int64_t x) {
    QPainter painter(&viewport);
    painter.fillRect(viewport.rect(), Qt::black);
    DiagramRenderer::paint(painter, QPoint(0, 0), scene,
                           PixelRect{x, 0, kViewportWidth, kViewportHeight});
}

// "Redibujar" at one scale: the geometry of the whole capture and the first paint.
void BM_RedrawAndFirstPaint(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const double usPerPixel = scaleAt(index)->UsPerPixel;
    const capture::TChannels channels = fullCapture();
    DiagramScene scene = baseScene();
    QImage viewport(kViewportWidth, kViewportHeight, QImage::Format_RGB32);
    resetPeak();
    const std::int64_t before = statusKb("VmRSS");
    for (auto _ : state) {
        scene.setBackground(solidImage(500, 415, qRgb(0, 0, 0)));
        scene.setGeometry(*buildDiagram(channels, usPerPixel, scene.pictureSize()));
        paintViewport(viewport, scene, 0);
        benchmark::DoNotOptimize(viewport.constBits());
    }
    state.counters["peak_growth_MB"] = static_cast<double>(statusKb("VmHWM") - before) / 1024.0;
    state.counters["width_px"] = static_cast<double>(scene.width());
    state.counters["segments"] = static_cast<double>(scene.geometry().segments.size());
    state.SetLabel(std::string(scaleAt(index)->text));
}
BENCHMARK(BM_RedrawAndFirstPaint)->DenseRange(0, kScaleCount - 1)->Unit(benchmark::kMillisecond);

// One scroll step at the finest scale: the whole viewport painted again, shifted by ten
// columns (the scroll bar's single step), in the middle of the capture.
void BM_ScrollStepFinest(benchmark::State& state) {
    DiagramScene scene = baseScene();
    scene.setGeometry(*buildDiagram(fullCapture(), scaleAt(0)->UsPerPixel, scene.pictureSize()));
    QImage viewport(kViewportWidth, kViewportHeight, QImage::Format_RGB32);
    std::int64_t x = scene.width() / 2;
    resetPeak();
    const std::int64_t before = statusKb("VmRSS");
    for (auto _ : state) {
        x += 10;
        paintViewport(viewport, scene, x);
        benchmark::DoNotOptimize(viewport.constBits());
    }
    state.counters["peak_growth_MB"] = static_cast<double>(statusKb("VmHWM") - before) / 1024.0;
    state.counters["width_px"] = static_cast<double>(scene.width());
    state.SetLabel("50 uS");
}
BENCHMARK(BM_ScrollStepFinest)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
