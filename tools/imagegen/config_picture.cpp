#include "tools/imagegen/config_picture.h"

#include "tools/imagegen/image_layout.h"
#include "tools/imagegen/pixel_canvas.h"

#include <array>

namespace imagegen {

namespace {

constexpr Rgb kBoardGreen{0, 96, 48};
constexpr Rgb kBoardEdge{0, 150, 72};
constexpr Rgb kCopper{200, 160, 60};
constexpr Rgb kChipBlack{24, 24, 24};
constexpr Rgb kPinSilver{180, 180, 180};
constexpr Rgb kShellGrey{128, 128, 128};
constexpr Rgb kCableGrey{70, 70, 70};
constexpr Rgb kLedRed{255, 48, 48};
constexpr Rgb kDotGrey{90, 90, 90};

// A dark blue sky, lighter at the top.
void drawBackground(PixelCanvas& canvas) {
    const int s = canvas.scale();
    const int rows = kConnectionPictureHeight * s;
    for (int y = 0; y < rows; ++y) {
        const auto blue = static_cast<std::uint8_t>(96 - y * 72 / rows);
        canvas.fillFine(0, y, kConnectionPictureWidth * s, 1, {0, 0, blue});
    }
}

// The board, its microcontroller with two rows of pins, a crystal, a lamp and the serial
// connector on its lower edge.
void drawBoard(PixelCanvas& canvas) {
    canvas.fill(28, 16, 124, 96, kBoardEdge);
    canvas.fill(30, 18, 120, 92, kBoardGreen);
    for (const int x : {34, 142}) {
        for (const int y : {22, 102}) {
            canvas.fill(x, y, 4, 4, kCopper);
        }
    }
    canvas.fill(56, 44, 68, 30, kChipBlack);
    canvas.fill(60, 48, 3, 3, kPinSilver); // the first pin's mark
    for (int x = 58; x < 122; x += 6) {
        canvas.fill(x, 40, 3, 4, kPinSilver);
        canvas.fill(x, 74, 3, 4, kPinSilver);
        canvas.fill(x + 1, 28, 1, 12, kCopper);
        canvas.fill(x + 1, 78, 1, 12, kCopper);
    }
    canvas.fill(40, 54, 10, 8, kPinSilver); // crystal
    canvas.fill(134, 30, 5, 5, kLedRed);
    canvas.fill(88, 90, 1, 14, kCopper);
    canvas.fill(70, 104, 40, 10, kShellGrey);
    canvas.fill(74, 106, 32, 6, kChipBlack);
    for (int x = 77; x < 104; x += 6) {
        canvas.fill(x, 108, 2, 2, kCopper);
    }
}

// The cable from the board down to the screen.
void drawCable(PixelCanvas& canvas) {
    canvas.fill(86, 114, 8, 6, kShellGrey);
    canvas.fill(88, 120, 4, 30, kCableGrey);
    canvas.fill(80, 150, 20, 12, kShellGrey);
    canvas.fill(84, 153, 12, 6, kChipBlack);
}

// A small screen with a dotted grid and one square wave per channel in its light's colour.
void drawScreen(PixelCanvas& canvas) {
    constexpr int kLeft = 12;
    constexpr int kTop = 168;
    constexpr int kWidth = 156;
    constexpr int kHeight = 111;
    canvas.fill(kLeft - 2, kTop - 2, kWidth + 4, kHeight + 4, kBorderBlue);
    canvas.fill(kLeft, kTop, kWidth, kHeight, kBlack);
    for (int y = kTop + 5; y < kTop + kHeight; y += 10) {
        for (int x = kLeft + 5; x < kLeft + kWidth; x += 10) {
            canvas.fill(x, y, 1, 1, kDotGrey);
        }
    }
    // Where each wave changes level, as columns of the screen.
    const std::array<std::array<int, 6>, capture::kChannelCount> edges{{
        {12, 40, 58, 86, 104, 132},
        {20, 64, 76, 100, 116, 148},
        {30, 36, 70, 78, 110, 118},
    }};
    for (std::size_t n = 0; n < edges.size(); ++n) {
        const Rgb colour = capture::kChannelLights[n].lit;
        const int high = kTop + 8 + static_cast<int>(n) * 36;
        const int low = high + 22;
        bool isHigh = false;
        int from = kLeft + 4;
        for (const int edge : edges[n]) {
            const int to = kLeft + edge;
            canvas.fill(from, isHigh ? high : low, to - from, 1, colour);
            canvas.fill(to, high, 1, low - high + 1, colour);
            from = to;
            isHigh = !isHigh;
        }
        canvas.fill(from, isHigh ? high : low, kLeft + kWidth - 4 - from, 1, colour);
    }
}

} // namespace

QImage makeConnectionPicture(int scale) {
    PixelCanvas canvas(kConnectionPictureWidth, kConnectionPictureHeight, scale);
    drawBackground(canvas);
    drawBoard(canvas);
    drawCable(canvas);
    drawScreen(canvas);
    return canvas.image();
}

} // namespace imagegen
