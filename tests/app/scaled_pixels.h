#pragma once

#include "capture/channel_controls.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

// What the program shows on a screen of device pixel ratio r, read from its device pixels (a
// grab or a screenshot).

// Where Qt puts a logical rectangle of a window on its device pixels: each edge on the nearest.
QRect onDevicePixels(const QRect& logical, qreal ratio);

// The option icon the scale strip shows in its square whose top is row top, the strip's corner
// at stripCorner of shot: the icon file drawn for the screen (in imagesFolder, ratio b) that the
// square shows pixel for pixel. Device pixel v of the strip lies in file pixel floor(v * b / r);
// a black one shows instead the line of the file pixel before it, across or down, whose square
// of ceil(r / b) device pixels reaches it, so lines are as wide as the traces. None when the
// square is no icon file exactly: a blend, an enlargement where a finer file exists, a
// misplaced pixel.
std::optional<capture::Icon> iconShown(const QImage& shot, QPoint stripCorner, qreal ratio, int top,
                                       const QString& imagesFolder);
