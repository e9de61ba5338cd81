#pragma once

#include <string>
#include <string_view>

namespace display {

// The log line of a redraw: date-time, " > Redibujar a escala t/Div.=", the scale text,
// "  uS x Pixel =" and usPerPixel (1.5, 350).
std::string redrawLogText(std::string_view dateTime, std::string_view scaleText, double usPerPixel);

} // namespace display
