#include "display/diagram_renderer.h"
#include "display/scale_table.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// The usual console lines, then every benchmark's CPU time as a multiple of the floor's from
// the same run (the medians when repeated), so the figures compare across machines.
class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    FloorRatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration;
            if (run.error_occurred || (!single && run.aggregate_name != "median")) {
                continue;
            }
            // A repeated benchmark's median comes after its single runs and replaces them; the
            // key keeps the declared order when the runs are interleaved.
            m_results[{run.family_index, run.per_family_instance_index}] = Result{
                run.run_name.str(), run.report_label,
                run.GetAdjustedCPUTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit)};
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        double floorMs = 0;
        for (const auto& [key, result] : m_results) {
            if (result.name == kFloorName) {
                floorMs = result.cpuMs;
            }
        }
        if (floorMs <= 0) {
            return;
        }
        std::ostream& out = GetOutputStream();
        out << "\nCPU time as a multiple of " << kFloorName << " (" << floorMs << " ms):\n";
        for (const auto& [key, result] : m_results) {
            if (result.name != kFloorName) {
                out << "  " << result.name << "  " << result.label << "  " << result.cpuMs
                    << " ms  x" << result.cpuMs / floorMs << "\n";
            }
        }
    }

private:
    struct Result {
        std::string name;
        std::string label;
        double cpuMs = 0;
    };
    static constexpr const char* kFloorName = "BM_ViewportFloor";
    std::map<std::pair<std::int64_t, std::int64_t>, Result> m_results;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
