#include "display/diagram_scene.h"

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
    m_drawn = false;
}

void DiagramScene::setTile(const QImage& image) {
    m_tile = opaqueRgb(image);
}

void DiagramScene::setGeometry(DiagramGeometry geometry) {
    m_geometry = std::move(geometry);
    m_marks.clear();
    m_drawn = true;
}

void DiagramScene::addMarks(const std::vector<MeasureMark>& marks) {
    m_marks.insert(m_marks.end(), marks.begin(), marks.end());
}

PictureSize DiagramScene::pictureSize() const {
    return PictureSize{m_background.width(), m_background.height(), m_tile.width()};
}

} // namespace display
