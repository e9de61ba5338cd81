/*
 * Maps a range of device columns to bitmap columns once, then fills rows from that map. The
 * constructor records runs of consecutive columns and, unless the bitmaps have the device's ratio,
 * also each column's own pixel and the pixels that reach in from before. fillRow gets the bitmap
 * rows from linesAt and copies the runs when nothing is reached, otherwise it goes pixel by pixel.
 * The images are held by reference, so they must outlive the object.
 */
#include "display/background_columns.h"

#include "display/device_pixels.h"

#include <algorithm>
#include <cstring>

namespace display {

// The blank line is as wide as the wider bitmap because fillRow indexes it with that bitmap's
// columns when a row misses the image.
BackgroundColumns::BackgroundColumns(const DiagramScene& scene, const PicturePlacement& place,
                                     std::int64_t first, std::int64_t end, QRgb blank)
    : m_background(scene.background()), m_tile(scene.tile()),
      m_backgroundRatio(bitmapRatio(m_background)), m_tileRatio(bitmapRatio(m_tile)),
      m_backgroundWidth(m_background.width() / m_backgroundRatio), m_pictureHeight(scene.height()),
      m_place(place), m_first(first),
      m_blankLine(static_cast<std::size_t>(std::max({m_background.width(), m_tile.width(), 1})),
                  blank) {
    const DeviceGrid& grid = place.grid;
    // Here m_columns and m_reached stay empty, which is enough because reachedFromBefore is false
    // at these ratios and fillRow then uses only the runs.
    if (grid.ratio() == m_backgroundRatio && (m_tile.isNull() || grid.ratio() == m_tileRatio)) {
        addOneToOneRuns(first, end);
        return;
    }
    for (std::int64_t v = first; v < end; ++v) {
        const Column own = columnAt(v);
        m_columns.push_back(own);
        const int ratio = own.source == Tile ? m_tileRatio : m_backgroundRatio;
        // At 1.5 with a 1x bitmap and no offset, device column 3 shows pixel 2, but pixel 1 starts
        // at column 2 and is drawn two wide, so column 3 is reached and columnAt(2) gives pixel 1.
        // The pixel before may belong to the other bitmap, as where the first tile follows the
        // background.
        if (own.source != Blank && grid.reachedFromBefore(v, ratio)) {
            // The device column just before the own pixel's first lies in the pixel before.
            const Column before =
                columnAt(grid.bitmapPixelStart(grid.bitmapPixelAt(v, ratio), ratio) - 1);
            if (before.source != Blank) {
                m_reached.push_back(static_cast<std::int32_t>(v - first));
                m_reachedFrom.push_back(before);
            }
        }
        if (!m_runs.empty()) {
            Run& last = m_runs.back();
            // A run goes on only while bitmap columns follow one another, so a column shown twice
            // starts a new one.
            if (last.from.source == own.source &&
                (own.source == Blank || own.column == last.from.column + last.count)) {
                ++last.count;
                continue;
            }
        }
        m_runs.push_back(Run{v, 1, own});
    }
}

// Bitmaps at the device's ratio: device column v shows bitmap column v less the picture's
// offset, so the runs are the background's stretch and one per tile.
void BackgroundColumns::addOneToOneRuns(std::int64_t first, std::int64_t end) {
    const std::int64_t ratio = m_backgroundRatio;
    const std::int64_t bgStart = m_place.offsetX * ratio;
    const std::int64_t bgEnd = bgStart + m_background.width();
    std::int64_t v = first;
    // first must not lie left of bgStart, or the bitmap column would be negative.
    if (v < bgEnd) {
        const std::int64_t stop = std::min(end, bgEnd);
        m_runs.push_back(
            Run{v, stop - v, Column{Background, static_cast<std::int32_t>(v - bgStart)}});
        v = stop;
    }
    if (m_tile.isNull()) {
        if (v < end) {
            m_runs.push_back(Run{v, end - v, Column{}});
        }
        return;
    }
    const std::int64_t tileWidth = m_tile.width();
    while (v < end) {
        // The range may start inside a tile: with bgEnd 600, a 40-pixel tile and v 650, the column
        // is 10 and the run at most 30, after which runs start at column 0.
        const std::int64_t column = (v - bgEnd) % tileWidth;
        const std::int64_t count = std::min(tileWidth - column, end - v);
        m_runs.push_back(Run{v, count, Column{Tile, static_cast<std::int32_t>(column)}});
        v += count;
    }
}

BackgroundColumns::Column BackgroundColumns::columnAt(std::int64_t v) const {
    const DeviceGrid& grid = m_place.grid;
    const std::int64_t x = grid.logicalAt(v) - m_place.offsetX;
    if (x >= 0 && x < m_backgroundWidth) {
        const int b = m_backgroundRatio;
        // The source is chosen in logical pixels but the column counts bitmap pixels: at 1.5 with
        // a 2x background and no offset, device column 4 lies in logical pixel 2 and shows bitmap
        // column 5. The clamp matters because fillRow reads without a bounds check.
        return Column{Background, static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                      grid.bitmapPixelAt(v, b) - m_place.offsetX * b, 0,
                                      m_background.width() - 1))};
    }
    if (x >= m_backgroundWidth && !m_tile.isNull()) {
        const int t = m_tileRatio;
        return Column{Tile, static_cast<std::int32_t>((grid.bitmapPixelAt(v, t) -
                                                       (m_place.offsetX + m_backgroundWidth) * t) %
                                                      m_tile.width())};
    }
    return Column{};
}

// The background is never stretched; a tile of another height than the picture is, and draws
// no line down into the next row.
BackgroundColumns::Lines BackgroundColumns::linesAt(std::int64_t v, bool before) const {
    const DeviceGrid& grid = m_place.grid;
    const auto line = [&](const QImage& image, int ratio, bool stretched) -> const QRgb* {
        // With before set, this gives the row above, or the blank line where that row does not
        // reach v or lies off the image.
        if (image.isNull() || (before && (stretched || !grid.reachedFromBefore(v, ratio)))) {
            return m_blankLine.data();
        }
        std::int64_t row =
            stretched ? (grid.logicalAt(v) - m_place.offsetY) * image.height() / m_pictureHeight
                      : grid.bitmapPixelAt(v, ratio) - m_place.offsetY * ratio;
        row -= before ? 1 : 0;
        return row >= 0 && row < image.height()
                   ? reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(row)))
                   : m_blankLine.data();
    };
    const bool tileStretched = !m_tile.isNull() && m_tile.height() != m_pictureHeight * m_tileRatio;
    return Lines{line(m_background, m_backgroundRatio, false),
                 line(m_tile, m_tileRatio, tileStretched), m_blankLine.data()};
}

void BackgroundColumns::fillRow(QRgb* row, std::int64_t v) const {
    const Lines own = linesAt(v, false);
    QRgb* const dest = row + m_first;
    if (m_reached.empty() && !m_place.grid.reachedFromBefore(v, m_backgroundRatio) &&
        !m_place.grid.reachedFromBefore(v, m_tileRatio)) {
        for (const Run& run : m_runs) {
            if (run.from.source == Blank) {
                std::fill_n(row + run.device, run.count, m_blankLine.front());
            } else {
                std::memcpy(row + run.device, own[run.from.source] + run.from.column,
                            static_cast<std::size_t>(run.count) * sizeof(QRgb));
            }
        }
        return;
    }
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        dest[i] = own[m_columns[i].source][m_columns[i].column];
    }
    // A black pixel shows the line of the pixel before it across, then down, then both.
    for (std::size_t k = 0; k < m_reached.size(); ++k) {
        // Read from the bitmap, not from dest, so a pixel lit here does not spread on to the next
        // column.
        const Column from = m_reachedFrom[k];
        QRgb& shown = dest[m_reached[k]];
        if (isGround(shown) && !isGround(own[from.source][from.column])) {
            shown = own[from.source][from.column];
        }
    }
    const Lines above = linesAt(v, true);
    if (above[Background] == m_blankLine.data() && above[Tile] == m_blankLine.data()) {
        return;
    }
    std::size_t next = 0; // the next of m_reached, in column order
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const bool across =
            next < m_reached.size() && m_reached[next] == static_cast<std::int32_t>(i);
        if (!isGround(dest[i])) {
            // next moves past a reached column even when it is already lit; otherwise later
            // columns would pair with the wrong entry of m_reachedFrom.
            next += across ? 1 : 0;
            continue;
        }
        const Column column = m_columns[i];
        QRgb shown = above[column.source][column.column];
        if (isGround(shown) && across) {
            const Column from = m_reachedFrom[next];
            shown = above[from.source][from.column];
        }
        if (!isGround(shown)) {
            dest[i] = shown;
        }
        next += across ? 1 : 0;
    }
}

} // namespace display
