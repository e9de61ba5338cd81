#pragma once

#include <QImage>

namespace imagegen {

// Each at scale times its size. Their lines and letters are straight, so at 2 every pixel of the
// 1x bitmap is a square of four, with the same width of line as the diagram's traces there, and
// a picture taken from the top-left pixel of each square is the 1x bitmap again.

// The scale strip: band borders, the dark blue line and each band's H and L letters.
QImage makeScaleStrip(int scale = 1);

// The diagram background: band borders and the tick rows for picture columns 0..499.
QImage makeDiagramBackground(int scale = 1);

// The widening tile: the same grid for picture columns 500..599, so that tiles appended
// one after another continue it without a seam.
QImage makeWideningTile(int scale = 1);

} // namespace imagegen
