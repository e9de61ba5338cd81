/*
 * Runs a two-click time measurement as a small state machine that touches no window: each event
 * updates the state and returns the marks, log lines and button change for the caller to apply.
 * The two pending flags pick the step, and at most one of them is set. After the second click the
 * points and the result stay readable through state() until the next start or cancel.
 */
#include "display/measure_tool.h"

#include "display/general_float.h"

#include <algorithm>

namespace display {

namespace {
LogLine pink(std::string text) {
    return LogLine{std::move(text), kMeasureLogColor};
}
} // namespace

MeasureActions MeasureTool::startMeasuring() {
    // A start in the middle of a measurement drops the first point.
    m_state = MeasureState{};
    m_state.firstPointPending = true;
    MeasureActions a;
    a.log.push_back(pink("Medir ... Fije punto INICIAL haciendo Click con el ratón"));
    a.cancelEnabled = true;
    return a;
}

MeasureActions MeasureTool::cancelMeasuring() {
    // Marks already drawn stay on the picture.
    m_state = MeasureState{};
    MeasureActions a;
    a.cancelEnabled = false;
    return a;
}

MeasureActions MeasureTool::pointerReleased(std::int32_t x, std::int32_t y, double usPerPixel) {
    MeasureActions a;
    // With neither flag set, a release changes nothing and returns empty actions.
    if (m_state.firstPointPending) {
        m_state.firstPointPending = false;
        m_state.secondPointPending = true;
        m_state.startX = x;
        m_state.y = y;
        m_state.endX = 0;
        m_state.measuredUs = 0;
        a.marks.push_back({MeasureMark::Kind::Marker, x, y, 0});
        a.log.push_back(pink("Punto Inicial X=" + formatGeneralFloat(x * usPerPixel)));
        a.log.push_back(pink("Medir ... Fije punto FINAL haciendo Click con el ratón"));
    } else if (m_state.secondPointPending) {
        m_state.secondPointPending = false;
        m_state.endX = x;
        // Widened to 64 bits first, since two columns can lie further apart than a signed 32-bit
        // value holds.
        const std::int64_t start = m_state.startX;
        const std::int64_t end = x;
        // The second click's own y is not used: both marks stand at the first click's y.
        const std::int64_t span = std::max(start, end) - std::min(start, end);
        // Clicks at 100 and 40 with 1.5 per pixel give 60 * 1.5 = 90, in either order.
        m_state.measuredUs = static_cast<double>(span) * usPerPixel;
        a.marks.push_back({MeasureMark::Kind::Marker, end, m_state.y, 0});
        a.marks.push_back({MeasureMark::Kind::Span, start, m_state.y, end});
        a.log.push_back(pink("Punto Final X=" + formatGeneralFloat(x * usPerPixel)));
        a.log.push_back(
            pink("Medir ... Medida realizada en uS =" + formatGeneralFloat(m_state.measuredUs)));
        a.cancelEnabled = false;
    }
    return a;
}

} // namespace display
