#pragma once

#include "display/diagram_scene.h"
#include "display/picture_placement.h"

#include <QImage>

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
                      std::int64_t end);

    // Sets device row v of the columns: row[x] is device column x.
    void fillRow(QRgb* row, std::int64_t v, QRgb blank) const;

private:
    enum class Source { Background, Tile, Blank };
    struct Column {
        Source source = Source::Blank;
        std::int64_t column = 0;
    };
    // A device column's bitmap column, and the one before it when that one reaches it.
    struct Reach {
        Column own;
        Column before;
    };
    struct Run {
        std::int64_t device = 0;
        std::int64_t count = 0;
        Column from;
    };
    // The rows of each bitmap a device row shows, -1 for none.
    struct Rows {
        int background = -1;
        int tile = -1;
    };

    Column columnAt(std::int64_t v) const;
    Rows rowsAt(std::int64_t v) const;
    Rows rowsBefore(std::int64_t v) const;
    QRgb pixel(const Rows& rows, const Column& column, QRgb blank) const;

    const QImage& m_background;
    const QImage& m_tile;
    int m_backgroundRatio = 1;
    int m_tileRatio = 1;
    std::int64_t m_backgroundWidth = 0; // logical
    int m_pictureHeight = 0;
    PicturePlacement m_place;
    std::int64_t m_first = 0;
    std::vector<Reach> m_columns;
    std::vector<Run> m_runs;
    bool m_reachedAcross = false;
};

} // namespace display
