#include "ui/bmp_decoder.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace ui {

namespace {

constexpr qsizetype kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// Larger than any bitmap of the program's by far, small enough that no size below overflows.
constexpr std::int64_t kMaxSide = 1 << 15;
// How much of the pixels one read takes.
constexpr std::int64_t kReadBytes = 64 * 1024;

std::uint32_t u16(const QByteArray& b, qsizetype at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}

std::uint32_t u32(const QByteArray& b, qsizetype at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}

std::int32_t s32(const QByteArray& b, qsizetype at) {
    return static_cast<std::int32_t>(u32(b, at));
}

constexpr QRgb kOpaque = 0xff000000;

// One row of blue, green, red triples as opaque pixels. Each triple read as a little-endian
// number is already a QRgb's low three bytes, so four pixels come from three 32-bit words: about
// half the time of putting each pixel together byte by byte (the background's 200,000 pixels are
// decoded before the first paint).
void decodeRow(const std::uint8_t* source, QRgb* target, std::int64_t width) {
    std::int64_t x = 0;
    for (; x + 4 <= width; x += 4, source += 12) {
        const std::uint32_t w0 = qFromLittleEndian<std::uint32_t>(source);
        const std::uint32_t w1 = qFromLittleEndian<std::uint32_t>(source + 4);
        const std::uint32_t w2 = qFromLittleEndian<std::uint32_t>(source + 8);
        target[x] = kOpaque | (w0 & 0xffffff);
        target[x + 1] = kOpaque | w0 >> 24 | (w1 & 0xffff) << 8;
        target[x + 2] = kOpaque | w1 >> 16 | (w2 & 0xff) << 16;
        target[x + 3] = kOpaque | w2 >> 8;
    }
    for (; x < width; ++x, source += 3) {
        target[x] = qRgb(source[2], source[1], source[0]);
    }
}

// Where a bitmap's pixels are and how they are laid out, as its headers say.
struct PixelLayout {
    std::uint32_t pixelsAt = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t stride = 0; // bytes per row, padded to 4
    bool topDown = false;
};

// The layout of an uncompressed 24-bit bitmap whose headers are these and whose file is of
// fileSize bytes; none for any other kind of file or one whose pixels do not fit it.
std::optional<PixelLayout> pixelLayout(const QByteArray& header, qint64 fileSize) {
    if (header.size() < kFileHeaderSize + kInfoHeaderSize || header[0] != 'B' || header[1] != 'M') {
        return std::nullopt;
    }
    PixelLayout layout;
    layout.pixelsAt = u32(header, 10);
    const std::uint32_t headerSize = u32(header, 14);
    layout.width = s32(header, 18);
    const std::int64_t signedHeight = s32(header, 22);
    const std::uint32_t planes = u16(header, 26);
    const std::uint32_t bitsPerPixel = u16(header, 28);
    const std::uint32_t compression = u32(header, 30);
    layout.topDown = signedHeight < 0;
    layout.height = layout.topDown ? -signedHeight : signedHeight;
    if (headerSize < kInfoHeaderSize || planes != 1 || bitsPerPixel != 24 || compression != 0 ||
        layout.width <= 0 || layout.width > kMaxSide || layout.height <= 0 ||
        layout.height > kMaxSide || layout.pixelsAt < kFileHeaderSize + headerSize) {
        return std::nullopt;
    }
    layout.stride = (layout.width * 3 + 3) / 4 * 4;
    if (layout.pixelsAt + layout.stride * layout.height > fileSize) {
        return std::nullopt;
    }
    return layout;
}

} // namespace

QImage decodeUncompressedBmp(QIODevice& in) {
    const QByteArray header = in.read(kFileHeaderSize + kInfoHeaderSize);
    const std::optional<PixelLayout> layout = pixelLayout(header, in.size());
    if (!layout || !in.seek(layout->pixelsAt)) {
        return {};
    }
    const auto [pixelsAt, width, height, stride, topDown] = *layout;
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    // The rows are read a few at a time into one small buffer that stays in the cache, rather
    // than the whole file into a fresh copy; a file that comes short gives a null image.
    const std::int64_t rowsPerRead = std::max<std::int64_t>(1, kReadBytes / stride);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(rowsPerRead * stride));
    for (std::int64_t first = 0; first < height; first += rowsPerRead) {
        const std::int64_t count = std::min(rowsPerRead, height - first);
        const qint64 bytes = count * stride;
        if (in.read(reinterpret_cast<char*>(rows.data()), bytes) != bytes) {
            return {};
        }
        for (std::int64_t r = 0; r < count; ++r) {
            const std::int64_t fileRow = first + r;
            const int y = static_cast<int>(topDown ? fileRow : height - 1 - fileRow);
            decodeRow(rows.data() + r * stride, reinterpret_cast<QRgb*>(image.scanLine(y)), width);
        }
    }
    image.setDotsPerMeterX(s32(header, 38));
    image.setDotsPerMeterY(s32(header, 42));
    return image;
}

QImage decodeUncompressedBmp(const QByteArray& file) {
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    return decodeUncompressedBmp(buffer);
}

} // namespace ui
