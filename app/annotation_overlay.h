#pragma once

#include "decode/annotation.h"
#include "display/segment.h"

#include <QColor>
#include <QPoint>

class QPainter;

namespace app {

// The decoded annotations over the diagram: each box in its channel's band, lane 0 just above
// the low level and each further lane above it, in a colour no other mark uses. Text is the
// window's font; at any scale factor the painter maps the logical rectangles to whole device
// pixels.
inline constexpr int kAnnotationLaneHeight = 14;
inline const QColor kAnnotationFill{32, 80, 190};
inline const QColor kAnnotationBorder{120, 170, 255};
inline const QColor kAnnotationText{255, 255, 255};

// The top row of a lane's boxes on channel (0..2).
int annotationLaneTop(int channel, int lane);

// Paints the boxes that fall in source (picture pixels), source's top left at target, at the
// scale the diagram was drawn at.
void paintAnnotationBoxes(QPainter& painter, const decode::Decoded& decoded, double usPerPixel,
                          const display::PixelRect& source, QPoint target);

} // namespace app
