#pragma once

#include "display/diagram_scene.h"
#include "display/segment.h"

#include <QPoint>

class QPainter;

namespace display {

// Each user mark's name at the top of the picture, right of its line, above channel 1's trace
// so no trace is hidden, on a black box so the background's rulers do not garble it. Only the
// names that meet source are drawn; the painter's own scaling (a scaled screen) keeps them
// sharp. target is where source's top left lands, in the painter's logical coordinates.
void paintMarkNames(QPainter& painter, const QPoint& target, const DiagramScene& scene,
                    const PixelRect& source);

} // namespace display
