// The diagram with decoded annotations over it, as multiples of the same floor as the bare
// diagram (BM_ViewportFloor): a scroll step at the finest scale and a first paint at every
// scale, with a box between every two edges of the full capture on each channel, in two rows
// (a byte's and a bit's), so the finest scale shows dozens of boxes and the coarse ones join
// thousands.
#include "app/annotation_overlay.h"
#include "bench/display/full_capture.h"
#include "bench/display/viewport.h"
#include "capture/level_timeline.h"
#include "decode/annotation_boxes.h"
#include "display/diagram_geometry.h"
#include "display/pixel_x.h"
#include "display/scale_table.h"

#include <QPainter>
#include <benchmark/benchmark.h>

#include <string>

namespace {

using bench::baseScene;
using bench::fullCapture;
using bench::kViewportHeight;
using bench::kViewportWidth;
using bench::paintViewport;

decode::Decoded denseAnnotations(const capture::Channels& channels) {
    decode::Decoded decoded;
    for (int c = 0; c < capture::kChannelCount; ++c) {
        const capture::LevelTimeline timeline =
            capture::channelTimeline(channels[static_cast<std::size_t>(c)]);
        for (std::size_t i = 1; i < timeline.changes.size(); ++i) {
            const std::int64_t from = timeline.changes[i - 1].ticks;
            const std::int64_t to = timeline.changes[i].ticks;
            decoded.annotations.push_back({"i2c",
                                           0,
                                           c,
                                           "addr-data",
                                           "data-write",
                                           from,
                                           to,
                                           {"Data write: 5A", "DW: 5A", "5A"}});
            decoded.annotations.push_back(
                {"i2c", 0, c, "bits", "bit", from, from + (to - from) / 2, {"1"}});
        }
    }
    return decoded;
}

void paintWithBoxes(QImage& viewport, const display::DiagramScene& scene,
                    const decode::Decoded& decoded, double usPerPixel, std::int64_t x) {
    paintViewport(viewport, scene, x);
    QPainter painter(&viewport);
    app::paintAnnotationBoxes(painter, decoded, usPerPixel,
                              display::PixelRect{x, 0, kViewportWidth, kViewportHeight},
                              QPoint(0, 0));
}

void BM_ScrollStepFinestWithAnnotations(benchmark::State& state) {
    const capture::Channels channels = fullCapture();
    const decode::Decoded decoded = denseAnnotations(channels);
    const double usPerPixel = display::scaleAt(0)->usPerPixel;
    display::DiagramScene scene = baseScene();
    scene.setGeometry(*display::buildDiagram(channels, usPerPixel, scene.pictureSize()));
    QImage viewport(kViewportWidth, kViewportHeight, QImage::Format_RGB32);
    std::int64_t x = scene.width() / 2;
    for (auto _ : state) {
        x += 10;
        paintWithBoxes(viewport, scene, decoded, usPerPixel, x);
        benchmark::DoNotOptimize(viewport.constBits());
    }
    state.counters["annotations"] = static_cast<double>(decoded.annotations.size());
    state.SetLabel("50 uS");
}
BENCHMARK(BM_ScrollStepFinestWithAnnotations)->Unit(benchmark::kMillisecond);

// A first paint with the boxes at one scale, the capture's start in view.
void BM_FirstPaintWithAnnotations(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const double usPerPixel = display::scaleAt(index)->usPerPixel;
    const capture::Channels channels = fullCapture();
    const decode::Decoded decoded = denseAnnotations(channels);
    display::DiagramScene scene = baseScene();
    scene.setGeometry(*display::buildDiagram(channels, usPerPixel, scene.pictureSize()));
    QImage viewport(kViewportWidth, kViewportHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        paintWithBoxes(viewport, scene, decoded, usPerPixel, 0);
        benchmark::DoNotOptimize(viewport.constBits());
    }
    state.SetLabel(std::string(display::scaleAt(index)->text));
}
BENCHMARK(BM_FirstPaintWithAnnotations)
    ->DenseRange(0, display::kScaleCount - 1, 4)
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The boxes alone (no painting) for the viewport at the capture's start, at one scale.
void BM_AnnotationBoxesOnly(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    const decode::Decoded decoded = denseAnnotations(fullCapture());
    const std::int64_t half = display::halfUsPerPixel(display::scaleAt(index)->usPerPixel);
    std::size_t boxes = 0;
    for (auto _ : state) {
        boxes = decode::annotationBoxes(decoded, half, 0, kViewportWidth - 1, 7).size();
        benchmark::DoNotOptimize(boxes);
    }
    state.counters["boxes"] = static_cast<double>(boxes);
    state.SetLabel(std::string(display::scaleAt(index)->text));
}
BENCHMARK(BM_AnnotationBoxesOnly)
    ->DenseRange(0, display::kScaleCount - 1, 4)
    ->Unit(benchmark::kMillisecond);

} // namespace
