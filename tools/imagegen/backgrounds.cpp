/*
 * Draws the scale strip and the grid images from shared layout constants, in unscaled coordinates
 * with the scale handed to the canvas. Both grid images come from makeGrid and differ only in
 * width and starting column; the strip shares just the band borders with them.
 */
#include "tools/imagegen/backgrounds.h"

#include "tools/imagegen/image_layout.h"
#include "tools/imagegen/pixel_canvas.h"

namespace imagegen {

namespace {

void drawBandBorders(PixelCanvas& canvas) {
    for (const Band& band : kBands) {
        canvas.hline(band.top, kBorderBlue);
        canvas.hline(band.bottom, kBorderBlue);
    }
}

// The order of the tests matters: a column that also fits the subdivision test gets its division's
// length instead.
int tickLength(int pictureColumn) {
    if (pictureColumn % kDivision == kLongTickPhase) {
        return kLongTick;
    }
    if (pictureColumn % kDivision == kHalfTickPhase) {
        return kHalfTick;
    }
    if (pictureColumn % kSubdivision == kTickPhase) {
        return kShortTick;
    }
    return 0;
}

// firstColumn is the picture column of the image's x = 0, so tiles line up with the grid.
QImage makeGrid(int width, int firstColumn, int scale) {
    PixelCanvas canvas(width, kImageHeight, scale);
    drawBandBorders(canvas);
    for (const TickRow& row : kTickRows) {
        const int rowHeight = row.last - row.first + 1;
        for (int x = 0; x < width; ++x) {
            const int length = tickLength(firstColumn + x);
            if (length > 0) {
                // Centres the tick in its row; an odd spare pixel goes below, as 9 - 4 leaves 2
                // above and 3 below.
                canvas.fill(x, row.first + (rowHeight - length) / 2, 1, length, kWhite);
            }
        }
    }
    return canvas.image();
}

} // namespace

QImage makeScaleStrip(int scale) {
    PixelCanvas canvas(kStripWidth, kImageHeight, scale);
    canvas.vline(kScaleLineX, kScaleLineBlue);
    drawBandBorders(canvas);
    for (std::size_t n = 0; n < kBands.size(); ++n) {
        const Band& band = kBands[n];
        // Band n takes channel n's colour, so kBands has to keep the channels' order.
        const std::pair<char, Rgb> ink{'#', capture::kChannelLights[n].lit};
        canvas.art(kLetterX, band.top + kHighLetterOffset,
                   {"#..#", "#..#", "####", "#..#", "#..#", "#..#"}, {ink});
        // The + 1 puts the last of kLetterHeight rows exactly kLowLetterOffset above band.bottom.
        canvas.art(kLetterX, band.bottom - kLowLetterOffset - kLetterHeight + 1,
                   {"#...", "#...", "#...", "#...", "#...", "####"}, {ink});
    }
    return canvas.image();
}

QImage makeDiagramBackground(int scale) {
    return makeGrid(kDiagramWidth, 0, scale);
}

// Repeated tiles join up only while kTileWidth is a multiple of both kDivision and kSubdivision.
QImage makeWideningTile(int scale) {
    return makeGrid(kTileWidth, kDiagramWidth, scale);
}

} // namespace imagegen
