// "Redibujar" at "50 uS" with 100 user marks, every one of them in the painted viewport with
// its name, beside the same redraw without marks, as multiples of the same floor as the plain
// diagram (BM_ViewportFloor): the marks' cost is the ratio of the two.
#include "bench/display/full_capture.h"
#include "bench/display/viewport.h"
#include "display/pixel_x.h"
#include "display/scale_table.h"
#include "display/user_marks.h"

#include <benchmark/benchmark.h>

namespace {

using namespace display;

constexpr int kFiftyUs = 0;
constexpr int kMarkCount = 100;

// 100 marks 15 columns apart from column 10 on: all of them, and their names, in the first
// viewport at "50 uS".
capture::CaptureMarks hundredMarks(std::int64_t halfUsPerPixel) {
    capture::CaptureMarks marks;
    for (int n = 0; n < kMarkCount; ++n) {
        marks.push_back({ticksAtColumn(10 + 15 * n, halfUsPerPixel), "M" + std::to_string(n + 1),
                         "nota de la marca"});
    }
    return marks;
}

// The redraw as the window does it: background reloaded, geometry built, the marks placed at
// the scale, and the first paint of the viewport at the left end.
void redrawWithMarks(benchmark::State& state, int markCount) {
    const double usPerPixel = scaleAt(kFiftyUs)->usPerPixel;
    const std::int64_t halfUs = halfUsPerPixel(usPerPixel);
    const capture::Channels channels = bench::fullCapture();
    capture::CaptureMarks marks = hundredMarks(halfUs);
    marks.resize(static_cast<std::size_t>(markCount));
    DiagramScene scene = bench::baseScene();
    QImage viewport(bench::kViewportWidth, bench::kViewportHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        scene.setBackground(bench::solidImage(500, 415, qRgb(0, 0, 0)));
        scene.setGeometry(*buildDiagram(channels, usPerPixel, scene.pictureSize()));
        scene.setUserMarks(placedMarks(marks, {}, halfUs));
        bench::paintViewport(viewport, scene, 0);
        benchmark::DoNotOptimize(viewport.constBits());
    }
    state.counters["marks"] = static_cast<double>(scene.userMarks().size());
    state.SetLabel("50 uS");
}

void BM_RedrawFiftyUsWithoutMarks(benchmark::State& state) {
    redrawWithMarks(state, 0);
}
BENCHMARK(BM_RedrawFiftyUsWithoutMarks)->Unit(benchmark::kMillisecond);

void BM_RedrawFiftyUsWith100Marks(benchmark::State& state) {
    redrawWithMarks(state, kMarkCount);
}
BENCHMARK(BM_RedrawFiftyUsWith100Marks)->Unit(benchmark::kMillisecond);

} // namespace
