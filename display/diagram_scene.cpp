#include "display/diagram_scene.h"

#include "display/device_pixels.h"

#include <utility>

namespace display {

namespace {
// One pixel format for every source, so rows can be copied as they are.
QImage opaqueRgb(const QImage& image) {
    return image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
}
} // namespace

void DiagramScene::setBackground(const QImage& image) {
    m_background = opaqueRgb(image);
    m_geometry = blankDiagram(pictureSize());
    m_marks.clear();
    m_placeMark.clear();
    m_drawn = false;
}

void DiagramScene::setTile(const QImage& image) {
    m_tile = opaqueRgb(image);
}

void DiagramScene::setGeometry(DiagramGeometry geometry) {
    m_geometry = std::move(geometry);
    m_marks.clear();
    m_userMarkLines = userMarkSegments(m_userMarks, m_geometry.height);
    m_placeMark.clear();
    m_drawn = true;
}

void DiagramScene::setUserMarks(std::vector<PlacedMark> marks) {
    m_userMarks = std::move(marks);
    m_userMarkLines = userMarkSegments(m_userMarks, m_geometry.height);
}

void DiagramScene::addMarks(const std::vector<MeasureMark>& marks) {
    m_marks.insert(m_marks.end(), marks.begin(), marks.end());
}

void DiagramScene::dropComparison() {
    m_geometry.referenceSegments.clear();
    m_geometry.differenceSegments.clear();
}

PictureSize DiagramScene::pictureSize() const {
    // In logical pixels: a 2x bitmap draws the same picture as its 1x one.
    const int bg = bitmapRatio(m_background);
    return PictureSize{m_background.width() / bg, m_background.height() / bg,
                       m_tile.width() / bitmapRatio(m_tile)};
}

void DiagramScene::setPlaceMark(std::vector<Segment> segments) {
    m_placeMark = std::move(segments);
}

} // namespace display
