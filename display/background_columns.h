#pragma once

#include "display/diagram_scene.h"
#include "display/picture_placement.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace display {

// What a range of device columns shows of the scene's background and of the tile that repeats
// after it, worked out once per paint as runs of consecutive bitmap columns, so that each row is
// a few copies. Each device pixel takes the bitmap's pixel under it (DeviceGrid::bitmapPixelAt),
// by the bitmap's own ratio; at the device's ratio a run is a whole stretch of the bitmap. Where
// neither bitmap reaches (a background shorter than the picture, no tile) the row gets blank.
class BackgroundColumns {
public:
    BackgroundColumns(const DiagramScene& scene, const PicturePlacement& place, std::int64_t first,
                      std::int64_t end);

    // Sets device row v of the columns: row[x] is device column x.
    void fillRow(QRgb* row, std::int64_t v, QRgb blank) const;

private:
    enum class Source { Background, Tile, Blank };
    struct Run {
        std::int64_t device = 0;
        std::int64_t count = 0;
        Source source = Source::Blank;
        std::int64_t column = 0;
    };

    const QImage& m_background;
    const QImage& m_tile;
    int m_pictureHeight = 0;
    PicturePlacement m_place;
    std::vector<Run> m_runs;
};

} // namespace display
