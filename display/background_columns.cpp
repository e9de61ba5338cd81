#include "display/background_columns.h"

#include "display/device_pixels.h"

#include <algorithm>
#include <cstring>

namespace display {

namespace {

// The row of image under device row v, or -1 when the image has none there. With stretch (the
// tile), an image of another height than the picture is stretched to it.
int bitmapRow(const QImage& image, bool stretch, int pictureHeight, const PicturePlacement& place,
              std::int64_t v) {
    if (image.isNull()) {
        return -1;
    }
    const int ratio = bitmapRatio(image);
    std::int64_t row = 0;
    if (!stretch || image.height() == pictureHeight * ratio) {
        row = place.grid.bitmapPixelAt(v, ratio) - place.offsetY * ratio;
    } else {
        row = (place.grid.logicalAt(v) - place.offsetY) * image.height() / pictureHeight;
    }
    return row >= 0 && row < image.height() ? static_cast<int>(row) : -1;
}

} // namespace

BackgroundColumns::BackgroundColumns(const DiagramScene& scene, const PicturePlacement& place,
                                     std::int64_t first, std::int64_t end)
    : m_background(scene.background()), m_tile(scene.tile()), m_pictureHeight(scene.height()),
      m_place(place) {
    const int bgRatio = bitmapRatio(m_background);
    const int tileRatio = bitmapRatio(m_tile);
    const std::int64_t bgWidth = m_background.width() / bgRatio;
    const DeviceGrid& grid = place.grid;
    for (std::int64_t v = first; v < end; ++v) {
        const std::int64_t x = grid.logicalAt(v) - place.offsetX;
        Run next{v, 1, Source::Blank, 0};
        if (x < bgWidth) {
            next.source = Source::Background;
            next.column =
                std::clamp<std::int64_t>(grid.bitmapPixelAt(v, bgRatio) - place.offsetX * bgRatio,
                                         0, m_background.width() - 1);
        } else if (!m_tile.isNull()) {
            next.source = Source::Tile;
            next.column =
                (grid.bitmapPixelAt(v, tileRatio) - (place.offsetX + bgWidth) * tileRatio) %
                m_tile.width();
        }
        if (!m_runs.empty()) {
            Run& last = m_runs.back();
            if (last.source == next.source &&
                (next.source == Source::Blank || next.column == last.column + last.count)) {
                ++last.count;
                continue;
            }
        }
        m_runs.push_back(next);
    }
}

void BackgroundColumns::fillRow(QRgb* row, std::int64_t v, QRgb blank) const {
    const int bgRow = bitmapRow(m_background, false, m_pictureHeight, m_place, v);
    const int tileRow = bitmapRow(m_tile, true, m_pictureHeight, m_place, v);
    const auto* bg =
        bgRow < 0 ? nullptr : reinterpret_cast<const QRgb*>(m_background.constScanLine(bgRow));
    const auto* tile =
        tileRow < 0 ? nullptr : reinterpret_cast<const QRgb*>(m_tile.constScanLine(tileRow));
    for (const Run& run : m_runs) {
        QRgb* dest = row + run.device;
        const QRgb* src = run.source == Source::Background ? bg
                          : run.source == Source::Tile     ? tile
                                                           : nullptr;
        if (src == nullptr) {
            std::fill(dest, dest + run.count, blank);
        } else {
            std::memcpy(dest, src + run.column, static_cast<std::size_t>(run.count) * sizeof(QRgb));
        }
    }
}

} // namespace display
