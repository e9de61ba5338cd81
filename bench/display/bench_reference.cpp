// "Redibujar" with a reference: the two full captures compared, the reference drawn under the
// traces with a tick per difference, and the viewport painted, as multiples of the same floor
// as the plain diagram (BM_ViewportFloor).
#include "bench/display/full_capture.h"
#include "bench/display/viewport.h"
#include "compare/comparison.h"
#include "display/reference_overlay.h"
#include "display/scale_table.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace display;

// The full capture with every edge moved: rises 1 us late, falls 1 us early. Aligned on the first
// edge (a rise), every fall is 2 us early: at a tolerance of 0, 576 differences, each with a
// tick.
capture::Channels movedCapture() {
    capture::Channels channels = bench::fullCapture();
    for (capture::ChannelRecord& channel : channels) {
        for (capture::EdgePair& row : channel.edges) {
            if (capture::rowPresent(row)) {
                row.risingTicks += 5;
                row.fallingTicks -= 5;
            }
        }
    }
    return channels;
}

// The comparison alone: 1152 edges on each side, 576 differences.
void BM_CompareFullCaptures(benchmark::State& state) {
    const capture::Channels reference = bench::fullCapture();
    const capture::Channels current = movedCapture();
    std::size_t differences = 0;
    for (auto _ : state) {
        const compare::Comparison comparison = compare::compareCaptures(reference, current);
        differences = comparison.differences.size();
        benchmark::DoNotOptimize(comparison.differences.data());
    }
    state.counters["differences"] = static_cast<double>(differences);
}
BENCHMARK(BM_CompareFullCaptures)->Unit(benchmark::kMillisecond);

// "Redibujar" at one scale with a reference, as the window does it: the background reloaded,
// the comparison made, the geometry of the traces, the reference and the ticks built over the
// whole capture, and the first paint of the viewport at the left end.
void BM_CompareRedrawAndFirstPaint(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const double usPerPixel = scaleAt(index)->usPerPixel;
    const capture::Channels reference = bench::fullCapture();
    const capture::Channels current = movedCapture();
    DiagramScene scene = bench::baseScene();
    QImage viewport(bench::kViewportWidth, bench::kViewportHeight, QImage::Format_RGB32);
    const bench::PeakGrowth peak;
    for (auto _ : state) {
        scene.setBackground(bench::solidImage(500, 415, qRgb(0, 0, 0)));
        const compare::Comparison comparison = compare::compareCaptures(reference, current);
        scene.setGeometry(
            *buildComparedDiagram(current, comparison, usPerPixel, scene.pictureSize()));
        bench::paintViewport(viewport, scene, 0);
        benchmark::DoNotOptimize(viewport.constBits());
    }
    const DiagramGeometry& g = scene.geometry();
    state.counters["peak_growth_MB"] = peak.megabytes();
    state.counters["width_px"] = static_cast<double>(g.width);
    state.counters["segments"] = static_cast<double>(
        g.referenceSegments.size() + g.segments.size() + g.differenceSegments.size());
    state.SetLabel(std::string(scaleAt(index)->text));
}
BENCHMARK(BM_CompareRedrawAndFirstPaint)
    ->DenseRange(0, kScaleCount - 1)
    ->Unit(benchmark::kMillisecond);

// One scroll step at the finest scale with the reference drawn: the whole viewport painted
// again, ten columns further each time, from the middle of the capture.
void BM_ScrollStepFinestWithReference(benchmark::State& state) {
    const capture::Channels current = movedCapture();
    DiagramScene scene = bench::baseScene();
    scene.setGeometry(*buildComparedDiagram(current,
                                            compare::compareCaptures(bench::fullCapture(), current),
                                            scaleAt(0)->usPerPixel, scene.pictureSize()));
    QImage viewport(bench::kViewportWidth, bench::kViewportHeight, QImage::Format_RGB32);
    std::int64_t x = scene.width() / 2;
    for (auto _ : state) {
        x += 10;
        bench::paintViewport(viewport, scene, x);
        benchmark::DoNotOptimize(viewport.constBits());
    }
    state.counters["width_px"] = static_cast<double>(scene.width());
    state.SetLabel("50 uS");
}
BENCHMARK(BM_ScrollStepFinestWithReference)->Unit(benchmark::kMillisecond);

} // namespace
