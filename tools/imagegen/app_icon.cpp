/*
 * Paints the icon into one image: first a bordered rounded square, then a square wave per channel
 * over it. Lengths derive from size by whole-number division, with minimums that keep the line and
 * the corner from vanishing at small sizes. Each wave is a chain of overlapping bars drawn from
 * left to right.
 */
#include "tools/imagegen/app_icon.h"

#include "capture/channel_controls.h"

#include <algorithm>

namespace imagegen {

namespace {

constexpr QRgb kBackground = qRgb(0, 0, 100);
constexpr QRgb kBorder = qRgb(0, 64, 128);

// Each channel's edges, in eighths of the drawing's width; every wave starts low.
struct Wave {
    // How many entries of edgeEighths are used, in rising order; the second wave's last two are
    // zeros and stay unread.
    int count;
    std::array<int, 4> edgeEighths;
};
constexpr std::array<Wave, capture::kChannelCount> kWaves{{
    {4, {1, 3, 5, 7}},
    {2, {2, 6}},
    {4, {1, 2, 4, 6}},
}};

QRgb traceColour(int channel) {
    const capture::Rgb c = capture::kChannelLights[static_cast<std::size_t>(channel)].lit;
    return qRgb(c.r, c.g, c.b);
}

void fill(QImage& image, int x, int y, int width, int height, QRgb colour) {
    for (int row = std::max(y, 0); row < std::min(y + height, image.height()); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + width, image.width()); ++column) {
            image.setPixel(column, row, colour);
        }
    }
}

// Inside the rounded square of side size and corner radius radius, by the pixel's centre.
bool inside(int x, int y, int size, int radius) {
    const auto clampTo = [&](int v) {
        // The nearest point of the square inset by radius, doubled so that pixel centres are whole
        // numbers. With size 16 and radius 2, pixel (0, 0) has centre 1 held to 4, so 9 + 9 > 16
        // puts it outside, while (1, 0) gives 1 + 9 and is inside. clamp needs size to be at least
        // 2 * radius.
        return std::clamp(2 * v + 1, 2 * radius, 2 * (size - radius));
    };
    const int dx = 2 * x + 1 - clampTo(x);
    const int dy = 2 * y + 1 - clampTo(y);
    return dx * dx + dy * dy <= 4 * radius * radius;
}

} // namespace

QImage makeAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // The loop below skips the outside pixels, and a new QImage holds undefined contents until
    // filled.
    image.fill(Qt::transparent);
    const int radius = std::max(2, size / 8);
    const int line = std::max(1, size / 32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!inside(x, y, size, radius)) {
                continue;
            }
            const bool edge =
                !inside(x - line, y, size, radius) || !inside(x + line, y, size, radius) ||
                !inside(x, y - line, size, radius) || !inside(x, y + line, size, radius);
            image.setPixel(x, y, edge ? kBorder : kBackground);
        }
    }

    const int margin = size / 8;
    const int width = size - 2 * margin;
    const int bandHeight = (size - 2 * margin) / capture::kChannelCount;
    for (int n = 0; n < capture::kChannelCount; ++n) {
        const int top = margin + n * bandHeight;
        const int high = top + bandHeight / 6;
        const int low = top + bandHeight * 5 / 6 - line;
        const QRgb colour = traceColour(n);
        int x = margin;
        bool isHigh = false;
        const Wave& wave = kWaves[static_cast<std::size_t>(n)];
        for (int i = 0; i < wave.count; ++i) {
            // Multiplied before dividing to lose less: at size 32, margin is 4 and width 24, so
            // eighths 1 and 3 fall on columns 7 and 13.
            const int edgeX = margin + width * wave.edgeEighths[static_cast<std::size_t>(i)] / 8;
            // The extra line of length closes the corner where the level meets its edge.
            fill(image, x, isHigh ? high : low, edgeX - x + line, line, colour);
            fill(image, edgeX, high, line, low - high + line, colour);
            isHigh = !isHigh;
            x = edgeX;
        }
        fill(image, x, isHigh ? high : low, margin + width - x, line, colour);
    }
    return image;
}

} // namespace imagegen
