#include "tests/app/scaled_pixels.h"

#include "places/file_places.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

QRect onDevicePixels(const QRect& logical, qreal ratio) {
    const auto at = [ratio](int v) { return static_cast<int>(std::round(v * ratio)); };
    return QRect(QPoint(at(logical.left()), at(logical.top())),
                 QPoint(at(logical.right() + 1) - 1, at(logical.bottom() + 1) - 1));
}

std::optional<capture::Icon> iconShown(const QImage& shot, QPoint stripCorner, qreal ratio, int top,
                                       const QString& imagesFolder) {
    const int b = places::bitmapRatioFor(ratio);
    const qreal scale = ratio / b; // device pixels per file pixel
    // Where file pixel q starts on the strip's device pixels (the icon at file pixel origin),
    // how wide a line is, and the file pixel device pixel v lies in.
    const auto start = [scale](int q) { return static_cast<int>(std::ceil(q * scale - 1e-9)); };
    const int line = std::max(1, static_cast<int>(std::ceil(scale - 1e-9)));
    const auto under = [scale](int v) { return static_cast<int>(std::floor(v / scale + 1e-9)); };
    const int left = capture::kIconX * b;
    const int first = top * b;
    const int size = capture::kIconSize * b;
    const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
    for (const capture::Icon icon : capture::kIcons) {
        const std::string name =
            places::bitmapFileAtRatio(std::string(capture::iconFileName(icon)), b);
        const QImage file = QImage(imagesFolder + QLatin1Char('/') + QString::fromStdString(name))
                                .convertToFormat(QImage::Format_RGB32);
        if (file.width() != size) {
            continue;
        }
        // What device pixel (x, y) of the strip shows: the file pixel it lies in, or where that
        // is black, the one left of it, above it or both whose square of line pixels reaches it.
        const auto expected = [&](int x, int y) {
            const int qx = under(x) - left;
            const int qy = under(y) - first;
            QRgb shown = file.pixel(qx, qy);
            const bool fromLeft = qx > 0 && start(qx - 1 + left) + line > x;
            const bool fromAbove = qy > 0 && start(qy - 1 + first) + line > y;
            for (const auto& [reach, dx, dy] :
                 {std::tuple{fromLeft, -1, 0}, std::tuple{fromAbove, 0, -1},
                  std::tuple{fromLeft && fromAbove, -1, -1}}) {
                if ((shown & 0xffffff) == 0 && reach) {
                    shown = file.pixel(qx + dx, qy + dy);
                }
            }
            return shown;
        };
        bool same = true;
        for (int y = start(first); y < start(first + size) && same; ++y) {
            for (int x = start(left); x < start(left + size) && same; ++x) {
                const QPoint at = stripCorner + QPoint(x, y);
                same = rgb.valid(at) && rgb.pixel(at) == expected(x, y);
            }
        }
        if (same) {
            return icon;
        }
    }
    return std::nullopt;
}
