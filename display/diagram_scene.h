#pragma once

#include "display/diagram_geometry.h"
#include "display/measure_mark.h"
#include "display/user_marks.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace display {

// Everything the picture holds: the background, the tile that widens it, the traces as
// geometry and the measuring marks, drawn in that order. Nothing here grows with the width.
class DiagramScene {
public:
    // Loading the background makes the picture the bare background again: its size, no
    // widening, no trace, no mark. A bitmap of devicePixelRatio 2 (a 2x file) stands for the
    // picture of half its size, drawn finer; the sizes are in logical pixels.
    void setBackground(const QImage& image);
    void setTile(const QImage& image);
    // A redraw's result; it replaces the traces and wipes the marks.
    void setGeometry(DiagramGeometry geometry);
    void addMarks(const std::vector<MeasureMark>& marks);
    // The user's marks, kept across redraws (the caller places them at each scale); drawn
    // under everything else, their names at the top of the picture.
    void setUserMarks(std::vector<PlacedMark> marks);
    const std::vector<PlacedMark>& userMarks() const { return m_userMarks; }
    const std::vector<Segment>& userMarkLines() const { return m_userMarkLines; }
    // The mark of the place chosen last (display/place_mark.h), replacing the one before; wiped
    // as the measuring marks are.
    void setPlaceMark(std::vector<Segment> segments);
    // The reference's traces and the difference marks gone, the rest kept: the traces, the
    // width and the measuring marks.
    void dropComparison();

    const QImage& background() const { return m_background; }
    const QImage& tile() const { return m_tile; }
    const DiagramGeometry& geometry() const { return m_geometry; }
    const std::vector<MeasureMark>& marks() const { return m_marks; }
    const std::vector<Segment>& placeMark() const { return m_placeMark; }

    // The sizes buildDiagram starts from.
    PictureSize pictureSize() const;
    std::int64_t width() const { return m_geometry.width; }
    int height() const { return m_geometry.height; }
    // True from a redraw's result on, until a background is loaded again.
    bool drawn() const { return m_drawn; }

private:
    QImage m_background;
    QImage m_tile;
    DiagramGeometry m_geometry;
    std::vector<MeasureMark> m_marks;
    std::vector<PlacedMark> m_userMarks;
    std::vector<Segment> m_userMarkLines;
    std::vector<Segment> m_placeMark;
    bool m_drawn = false;
};

} // namespace display
