#pragma once

#include "display/diagram_scene.h"
#include "display/picture_placement.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <vector>

namespace display {

// What a range of device columns shows of the scene's background and of the tile that repeats
// after it, worked out once per paint. Each device pixel shows the bitmap's pixel under it
// (DeviceGrid::bitmapPixelAt, by the bitmap's own ratio); between whole ratios a black pixel
// shows instead the pixel before it, across or down, whose square reaches it
// (DeviceGrid::reachedFromBefore), so the grid's lines are as even as the traces. Where neither
// bitmap reaches (a background shorter than the picture, no tile) the row gets blank. When no
// pixel is reached from before (a bitmap at the device's ratio, or a whole multiple of it),
// each row is a few copies of consecutive bitmap columns.
class BackgroundColumns {
public:
    BackgroundColumns(const DiagramScene& scene, const PicturePlacement& place, std::int64_t first,
                      std::int64_t end, QRgb blank);

    // Sets device row v of the columns: row[x] is device column x.
    void fillRow(QRgb* row, std::int64_t v) const;

private:
    // Where a device column's pixel comes from: the background, the tile, or nothing (a line
    // of blank pixels).
    enum Source : std::uint8_t { Background, Tile, Blank };
    struct Column {
        Source source = Blank;
        std::int32_t column = 0;
    };
    struct Run {
        std::int64_t device = 0;
        std::int64_t count = 0;
        Column from;
    };
    // For each source, the start of the row of it that a device row shows: the bitmap's row,
    // or the blank line where it has none.
    using Lines = std::array<const QRgb*, 3>;

    void addOneToOneRuns(std::int64_t first, std::int64_t end);
    Column columnAt(std::int64_t v) const;
    Lines linesAt(std::int64_t v, bool before) const;

    const QImage& m_background;
    const QImage& m_tile;
    int m_backgroundRatio = 1;
    int m_tileRatio = 1;
    std::int64_t m_backgroundWidth = 0; // logical
    int m_pictureHeight = 0;
    PicturePlacement m_place;
    std::int64_t m_first = 0;
    std::vector<QRgb> m_blankLine;
    // Every column's own pixel; the columns reached from the pixel before and that pixel.
    std::vector<Column> m_columns;
    std::vector<std::int32_t> m_reached;
    std::vector<Column> m_reachedFrom;
    std::vector<Run> m_runs;
};

} // namespace display
