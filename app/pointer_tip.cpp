/*
 * Builds the tip line by line, from a mark near the pointer to the pulse under it and what holds
 * on that pulse's channel at that time. The mark is looked up by x alone, while the pulse lookup
 * takes y as well and yields the channel that the rule and annotation lookups need.
 */
#include "app/pointer_tip.h"

#include "capture/pulse_figures.h"
#include "decode/annotation_boxes.h"
#include "display/pixel_x.h"
#include "display/place_marks.h"
#include "display/user_marks.h"
#include "reports/comparison_report.h"
#include "reports/marks_report.h"
#include "reports/pulse_text.h"

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <optional>

namespace app {

namespace {
// How near a mark the pointer must rest for the tip to tell of it.
constexpr int kMarkTipPixels = 3;
} // namespace

QString pointerTip(const display::DrawnTraces& drawn, const capture::CaptureMarks& marks,
                   const decode::Decoded* decoded, int x, int y) {
    QStringList lines;
    const std::optional<std::size_t> mark = display::markNear(
        display::placedMarks(marks, {}, display::halfUsPerPixel(drawn.usPerPixel)), x,
        kMarkTipPixels);
    if (mark) {
        for (const std::string& line : reports::markTipLines(marks, *mark)) {
            lines << QString::fromStdString(line);
        }
    }
    const std::optional<display::PointerPulse> pulse = display::pulseUnderPointer(drawn, x, y);
    // Without a pulse there is no channel to look up, so the tip ends with the mark's lines;
    // joining an empty list gives an empty string.
    if (!pulse) {
        return lines.join(QLatin1Char('\n'));
    }
    for (const std::string& line : reports::pulseReadoutLines(pulse->channel, pulse->figures)) {
        lines << QString::fromStdString(line);
    }
    if (pulse->nearEdge) {
        lines << QString::fromStdString(reports::nearEdgeText(*pulse->nearEdge));
    }
    const std::int64_t ticks = capture::ticksAtUs(static_cast<double>(x) * drawn.usPerPixel);
    for (const std::string& rule : display::labelsAt(drawn.marked, pulse->channel, ticks)) {
        lines << QStringLiteral("Incumple la regla %1").arg(QString::fromStdString(rule));
    }
    if (decoded != nullptr) {
        // The annotations at the pointer's time on this channel, narrowest first.
        const std::int64_t tick = std::llround(x * drawn.usPerPixel * 5);
        for (const decode::Annotation* a : decode::annotationsAt(*decoded, pulse->channel, tick)) {
            lines << QString::fromStdString(a->decoder + " " + a->row + ": " + a->text());
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace app
