#pragma once

#include "display/diagram_renderer.h"
#include "display/diagram_scene.h"

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

// What the diagram benchmarks share: the 1600 x 415 viewport they paint, the bare scene, and
// the memory peak's growth.
namespace bench {

inline constexpr int kViewportWidth = 1600;
inline constexpr int kViewportHeight = 415;

// kB of a /proc/self/status field such as VmHWM or VmRSS.
inline std::int64_t statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            std::istringstream values(line.substr(field.size() + 1));
            std::int64_t kb = 0;
            values >> kb;
            return kb;
        }
    }
    return 0;
}

// How far the memory peak rises above the size at construction; the peak is set back to the
// current size first, so each benchmark's peak is its own.
class PeakGrowth {
public:
    PeakGrowth() {
        std::ofstream("/proc/self/clear_refs") << "5";
        m_beforeKb = statusKb("VmRSS");
    }
    double megabytes() const {
        return static_cast<double>(statusKb("VmHWM") - m_beforeKb) / 1024.0;
    }

private:
    std::int64_t m_beforeKb = 0;
};

inline QImage solidImage(int width, int height, QRgb color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

inline display::DiagramScene baseScene() {
    display::DiagramScene scene;
    scene.setBackground(solidImage(500, 415, qRgb(0, 0, 0)));
    scene.setTile(solidImage(100, 415, qRgb(0, 0, 40)));
    return scene;
}

// The viewport filled black, as the widget does, then the picture from column x on.
inline void paintViewport(QImage& viewport, const display::DiagramScene& scene, std::int64_t x) {
    QPainter painter(&viewport);
    painter.fillRect(viewport.rect(), Qt::black);
    display::DiagramRenderer::paint(painter, QPoint(0, 0), scene,
                                    display::PixelRect{x, 0, kViewportWidth, kViewportHeight});
}

} // namespace bench
