#pragma once

#include <QImage>

namespace imagegen {

// The scale strip: band borders, the dark blue line and each band's H and L letters.
QImage makeScaleStrip();

// The diagram background: band borders and the tick rows for picture columns 0..499.
QImage makeDiagramBackground();

// The widening tile: the same grid for picture columns 500..599, so that tiles appended
// one after another continue it without a seam.
QImage makeWideningTile();

} // namespace imagegen
