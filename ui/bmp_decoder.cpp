#include "ui/bmp_decoder.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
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

} // namespace

QImage decodeUncompressedBmp(QIODevice& in) {
    const QByteArray header = in.read(kFileHeaderSize + kInfoHeaderSize);
    if (header.size() < kFileHeaderSize + kInfoHeaderSize || header[0] != 'B' || header[1] != 'M') {
        return {};
    }
    const std::uint32_t pixelsAt = u32(header, 10);
    const std::uint32_t headerSize = u32(header, 14);
    const std::int64_t width = s32(header, 18);
    const std::int64_t signedHeight = s32(header, 22);
    const std::uint32_t planes = u16(header, 26);
    const std::uint32_t bitsPerPixel = u16(header, 28);
    const std::uint32_t compression = u32(header, 30);
    const bool topDown = signedHeight < 0;
    const std::int64_t height = topDown ? -signedHeight : signedHeight;
    if (headerSize < kInfoHeaderSize || planes != 1 || bitsPerPixel != 24 || compression != 0 ||
        width <= 0 || width > kMaxSide || height <= 0 || height > kMaxSide ||
        pixelsAt < kFileHeaderSize + headerSize) {
        return {};
    }
    const std::int64_t stride = (width * 3 + 3) / 4 * 4;
    if (pixelsAt + stride * height > in.size() || !in.seek(pixelsAt)) {
        return {};
    }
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
