#include "display/background_columns.h"

#include "display/device_pixels.h"

#include <algorithm>
#include <cstring>

namespace display {

BackgroundColumns::BackgroundColumns(const DiagramScene& scene, const PicturePlacement& place,
                                     std::int64_t first, std::int64_t end)
    : m_background(scene.background()), m_tile(scene.tile()),
      m_backgroundRatio(bitmapRatio(m_background)), m_tileRatio(bitmapRatio(m_tile)),
      m_backgroundWidth(m_background.width() / m_backgroundRatio), m_pictureHeight(scene.height()),
      m_place(place), m_first(first) {
    const DeviceGrid& grid = place.grid;
    for (std::int64_t v = first; v < end; ++v) {
        Reach reach{columnAt(v), {}};
        const int ratio = reach.own.source == Source::Tile ? m_tileRatio : m_backgroundRatio;
        if (reach.own.source != Source::Blank && grid.reachedFromBefore(v, ratio)) {
            // The device column just before the own pixel's first lies in the pixel before.
            reach.before = columnAt(grid.bitmapPixelStart(grid.bitmapPixelAt(v, ratio), ratio) - 1);
            m_reachedAcross = true;
        }
        m_columns.push_back(reach);
        const Column& own = reach.own;
        if (!m_runs.empty()) {
            Run& last = m_runs.back();
            if (last.from.source == own.source &&
                (own.source == Source::Blank || own.column == last.from.column + last.count)) {
                ++last.count;
                continue;
            }
        }
        m_runs.push_back(Run{v, 1, own});
    }
}

BackgroundColumns::Column BackgroundColumns::columnAt(std::int64_t v) const {
    const DeviceGrid& grid = m_place.grid;
    const std::int64_t x = grid.logicalAt(v) - m_place.offsetX;
    if (x >= 0 && x < m_backgroundWidth) {
        const int b = m_backgroundRatio;
        return Column{Source::Background,
                      std::clamp<std::int64_t>(grid.bitmapPixelAt(v, b) - m_place.offsetX * b, 0,
                                               m_background.width() - 1)};
    }
    if (x >= m_backgroundWidth && !m_tile.isNull()) {
        const int t = m_tileRatio;
        return Column{Source::Tile,
                      (grid.bitmapPixelAt(v, t) - (m_place.offsetX + m_backgroundWidth) * t) %
                          m_tile.width()};
    }
    return Column{};
}

// The background is never stretched; a tile of another height than the picture is.
BackgroundColumns::Rows BackgroundColumns::rowsAt(std::int64_t v) const {
    const DeviceGrid& grid = m_place.grid;
    const auto inside = [](std::int64_t row, const QImage& image) {
        return row >= 0 && row < image.height() ? static_cast<int>(row) : -1;
    };
    Rows rows;
    if (!m_background.isNull()) {
        const int b = m_backgroundRatio;
        rows.background = inside(grid.bitmapPixelAt(v, b) - m_place.offsetY * b, m_background);
    }
    if (!m_tile.isNull()) {
        const int t = m_tileRatio;
        rows.tile =
            inside(m_tile.height() == m_pictureHeight * t
                       ? grid.bitmapPixelAt(v, t) - m_place.offsetY * t
                       : (grid.logicalAt(v) - m_place.offsetY) * m_tile.height() / m_pictureHeight,
                   m_tile);
    }
    return rows;
}

BackgroundColumns::Rows BackgroundColumns::rowsBefore(std::int64_t v) const {
    const DeviceGrid& grid = m_place.grid;
    const Rows own = rowsAt(v);
    Rows before;
    if (own.background > 0 && grid.reachedFromBefore(v, m_backgroundRatio)) {
        before.background = own.background - 1;
    }
    if (own.tile > 0 && m_tile.height() == m_pictureHeight * m_tileRatio &&
        grid.reachedFromBefore(v, m_tileRatio)) {
        before.tile = own.tile - 1;
    }
    return before;
}

QRgb BackgroundColumns::pixel(const Rows& rows, const Column& column, QRgb blank) const {
    const int row = column.source == Source::Background ? rows.background
                    : column.source == Source::Tile     ? rows.tile
                                                        : -1;
    if (row < 0) {
        return blank;
    }
    const QImage& image = column.source == Source::Background ? m_background : m_tile;
    return reinterpret_cast<const QRgb*>(image.constScanLine(row))[column.column];
}

void BackgroundColumns::fillRow(QRgb* row, std::int64_t v, QRgb blank) const {
    const Rows own = rowsAt(v);
    const Rows before = rowsBefore(v);
    const bool reachedDown = before.background >= 0 || before.tile >= 0;
    if (!m_reachedAcross && !reachedDown) {
        for (const Run& run : m_runs) {
            QRgb* dest = row + run.device;
            const int r = run.from.source == Source::Background ? own.background
                          : run.from.source == Source::Tile     ? own.tile
                                                                : -1;
            if (r < 0) {
                std::fill(dest, dest + run.count, blank);
                continue;
            }
            const QImage& image = run.from.source == Source::Background ? m_background : m_tile;
            std::memcpy(dest,
                        reinterpret_cast<const QRgb*>(image.constScanLine(r)) + run.from.column,
                        static_cast<std::size_t>(run.count) * sizeof(QRgb));
        }
        return;
    }
    // Each device pixel: its own bitmap pixel, else the one before it across, down, or both.
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const Reach& reach = m_columns[i];
        QRgb shown = pixel(own, reach.own, blank);
        if (isGround(shown) && reach.before.source != Source::Blank) {
            shown = pixel(own, reach.before, shown);
        }
        if (isGround(shown) && reachedDown) {
            shown = pixel(before, reach.own, shown);
            if (isGround(shown) && reach.before.source != Source::Blank) {
                shown = pixel(before, reach.before, shown);
            }
        }
        row[m_first + static_cast<std::int64_t>(i)] = shown;
    }
}

} // namespace display
