#pragma once

#include "display/diagram_scene.h"
#include "display/segment.h"

#include <QImage>
#include <QPoint>

#include <cstdint>

class QPainter;

namespace display {

// The widest picture copied whole (clipboard, PNG); wider ones are copied as the visible part.
inline constexpr std::int64_t kMaxWholeWidth = 32768;

struct PictureCopy {
    QImage image;
    // True when the picture was too wide and only the visible part was rendered.
    bool limited = false;
};

// Paints rectangles of the logical picture. Only the asked-for pixels are computed, so the
// cost follows the rectangle, not the picture's width; any two rectangles agree where they
// overlap, and a rectangle of a wide picture matches the same place of a whole render.
class DiagramRenderer {
public:
    // The rectangle as an image of its size; pixels outside the picture are transparent.
    static QImage renderRect(const DiagramScene& scene, const PixelRect& rect);

    // Paints the part of source that lies in the picture with its top left at target; the
    // rest of the painter's area is left alone.
    static void paint(QPainter& painter, const QPoint& target, const DiagramScene& scene,
                      const PixelRect& source);

private:
    // The pixels of area (source within the picture), on device pixels.
    static void paintPixels(QPainter& painter, const QPoint& target, const DiagramScene& scene,
                            const PixelRect& source, const PixelRect& area);
};

// The whole picture, or a null image when it is wider than maxWidth.
QImage renderWholePicture(const DiagramScene& scene, std::int64_t maxWidth = kMaxWholeWidth);

// The whole picture when it fits maxWidth, else the visible rectangle with limited set.
PictureCopy renderPictureCopy(const DiagramScene& scene, const PixelRect& visible,
                              std::int64_t maxWidth = kMaxWholeWidth);

} // namespace display
