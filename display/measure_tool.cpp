#include "display/measure_tool.h"

#include "display/general_float.h"

#include <algorithm>

namespace display {

namespace {
LogLine pink(std::string text) {
    return LogLine{std::move(text), kMeasureLogColor};
}
} // namespace

MeasureActions MeasureTool::BtnMedirClick() {
    m_state = MeasureState{};
    m_state.MeasureFirstPending = true;
    MeasureActions a;
    a.log.push_back(pink("Medir ... Fije punto INICIAL haciendo Click con el ratón"));
    a.medirOffEnabled = true;
    return a;
}

MeasureActions MeasureTool::BtnMedirOffClick() {
    // Marks already drawn stay on the picture.
    m_state = MeasureState{};
    MeasureActions a;
    a.medirOffEnabled = false;
    return a;
}

MeasureActions MeasureTool::Image_scopeMouseUp(std::int32_t x, std::int32_t y, double usPerPixel) {
    MeasureActions a;
    if (m_state.MeasureFirstPending) {
        m_state.MeasureFirstPending = false;
        m_state.MeasureSecondPending = true;
        m_state.MeasureStartX = x;
        m_state.MeasureY = y;
        m_state.MeasureEndX = 0;
        m_state.MeasuredUs = 0;
        a.marks.push_back({MeasureMark::Kind::Marker, x, y, 0});
        a.log.push_back(pink("Punto Inicial X=" + formatGeneralFloat(x * usPerPixel)));
        a.log.push_back(pink("Medir ... Fije punto FINAL haciendo Click con el ratón"));
    } else if (m_state.MeasureSecondPending) {
        m_state.MeasureSecondPending = false;
        m_state.MeasureEndX = x;
        const std::int64_t start = m_state.MeasureStartX;
        const std::int64_t end = x;
        // The second click's own y is not used: both marks stand at the first click's y.
        const std::int64_t span = std::max(start, end) - std::min(start, end);
        m_state.MeasuredUs = static_cast<double>(span) * usPerPixel;
        a.marks.push_back({MeasureMark::Kind::Marker, end, m_state.MeasureY, 0});
        a.marks.push_back({MeasureMark::Kind::Span, start, m_state.MeasureY, end});
        a.log.push_back(pink("Punto Final X=" + formatGeneralFloat(x * usPerPixel)));
        a.log.push_back(
            pink("Medir ... Medida realizada en uS =" + formatGeneralFloat(m_state.MeasuredUs)));
        a.medirOffEnabled = false;
    }
    return a;
}

} // namespace display
