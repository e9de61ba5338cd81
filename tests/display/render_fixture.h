#pragma once

#include "display/diagram_scene.h"
#include "display/raster.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>

namespace display::testing {

inline constexpr int kBgWidth = 500;
inline constexpr int kHeight = 415;
inline constexpr int kTileWidth = 100;

// Patterns whose red is 10 or 20, a value no trace or mark uses, so every pixel tells where it
// came from: the background's own column and row, or the tile's.
inline QRgb backgroundPixel(std::int64_t x, std::int64_t y) {
    return qRgb(10, static_cast<int>(x % 250), static_cast<int>(y % 250));
}
inline QRgb tilePixel(std::int64_t column, std::int64_t row) {
    return qRgb(20, static_cast<int>(column), static_cast<int>(row % 250));
}

inline QImage makeBackground() {
    QImage image(kBgWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kBgWidth; ++x) {
            image.setPixel(x, y, backgroundPixel(x, y));
        }
    }
    return image;
}

inline QImage makeTile(int height = kHeight) {
    QImage image(kTileWidth, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kTileWidth; ++x) {
            image.setPixel(x, y, tilePixel(x, y));
        }
    }
    return image;
}

// What the bare widened picture holds at picture pixel (x, y).
inline QRgb expectedBackground(std::int64_t x, std::int64_t y) {
    return x < kBgWidth ? backgroundPixel(x, y) : tilePixel((x - kBgWidth) % kTileWidth, y);
}

// The expected picture of rect, background only; pixels outside the picture stay transparent.
inline QImage expectedImage(const PixelRect& rect, std::int64_t pictureWidth) {
    QImage image(static_cast<int>(rect.width), static_cast<int>(rect.height),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (std::int64_t y = rect.y; y < rect.bottom(); ++y) {
        for (std::int64_t x = rect.x; x < rect.right(); ++x) {
            if (x >= 0 && x < pictureWidth && y >= 0 && y < kHeight) {
                image.setPixel(static_cast<int>(x - rect.x), static_cast<int>(y - rect.y),
                               expectedBackground(x, y));
            }
        }
    }
    return image;
}

// Compares two images pixel by pixel and names the first difference.
inline ::testing::AssertionResult samePixels(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << " vs " << expected.width()
               << "x" << expected.height();
    }
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != e.pixel(x, y)) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << "): " << std::hex << a.pixel(x, y)
                       << " vs " << e.pixel(x, y);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

inline DiagramScene makeScene() {
    DiagramScene scene;
    scene.setBackground(makeBackground());
    scene.setTile(makeTile());
    return scene;
}

} // namespace display::testing
