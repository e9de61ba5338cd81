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
    bool MeasureFirstPending = false;
    bool MeasureSecondPending = false;
    std::int32_t MeasureStartX = 0;
    std::int32_t MeasureEndX = 0;
    std::int32_t MeasureY = 0;
    double MeasuredUs = 0;

    bool operator==(const MeasureState&) const = default;
};

struct LogLine {
    std::string text;
    Rgb color;

    bool operator==(const LogLine&) const = default;
};

// What the window does after an event, in this order: draw the marks, log the lines (each
// through LogEvent), then enable or disable "x" when set.
struct MeasureActions {
    std::vector<MeasureMark> marks;
    std::vector<LogLine> log;
    std::optional<bool> medirOffEnabled;
};

// The two-click measuring tool: "Medir" arms it, the first release on the diagram fixes the
// initial point, the second the final one; "x" cancels.
class MeasureTool {
public:
    MeasureActions BtnMedirClick();
    MeasureActions BtnMedirOffClick();
    // Any button; x and y in picture pixels, possibly outside the picture or negative.
    MeasureActions Image_scopeMouseUp(std::int32_t x, std::int32_t y, double usPerPixel);

    const MeasureState& state() const { return m_state; }

private:
    MeasureState m_state;
};

} // namespace display
