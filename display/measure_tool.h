#pragma once

#include "display/measure_mark.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace display {

// Every message of the measuring tool is logged in this pale pink.
inline constexpr Rgb kMeasureLogColor{255, 225, 240};

struct MeasureState {
    bool firstPointPending = false;
    bool secondPointPending = false;
    std::int32_t startX = 0;
    std::int32_t endX = 0;
    std::int32_t y = 0;
    double measuredUs = 0;

    bool operator==(const MeasureState&) const = default;
};

struct LogLine {
    std::string text;
    Rgb color;

    bool operator==(const LogLine&) const = default;
};

// What the window does after an event, in this order: draw the marks, log the lines (each
// through logEvent), then enable or disable "x" when set.
struct MeasureActions {
    std::vector<MeasureMark> marks;
    std::vector<LogLine> log;
    std::optional<bool> cancelEnabled;
};

// The two-click measuring tool: "Medir" arms it, the first release on the diagram fixes the
// initial point, the second the final one; "x" cancels.
class MeasureTool {
public:
    MeasureActions startMeasuring();
    MeasureActions cancelMeasuring();
    // Any button; x and y in picture pixels, possibly outside the picture or negative.
    MeasureActions pointerReleased(std::int32_t x, std::int32_t y, double usPerPixel);

    const MeasureState& state() const { return m_state; }

private:
    MeasureState m_state;
};

} // namespace display
