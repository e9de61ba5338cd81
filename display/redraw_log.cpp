/*
 * Joins the parts of a redraw's log line; the date and scale text go in unchanged, and only
 * usPerPixel is formatted here.
 */
#include "display/redraw_log.h"

#include "display/general_float.h"

namespace display {

std::string redrawLogText(std::string_view dateTime, std::string_view scaleText,
                          double usPerPixel) {
    std::string text(dateTime);
    text += " > Redibujar a escala t/Div.=";
    text += scaleText;
    text += "  uS x Pixel =";
    text += formatGeneralFloat(usPerPixel);
    return text;
}

} // namespace display
