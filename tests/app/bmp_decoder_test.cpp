// The bitmaps' own decoder gives what Qt's BMP reader gives, and leaves every other file to it.
#include "ui/bmp_decoder.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// A picture of every colour channel in every column, so a swapped channel or a row off by one
// shows.
QImage pattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x * y + 11) % 256));
        }
    }
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(2835);
    return image;
}

QByteArray bmpOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "BMP"));
    return bytes;
}

QImage qtRead(const QByteArray& bytes) {
    return QImage::fromData(bytes, "BMP");
}

void put32(QByteArray& bytes, int at, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xff);
    }
}

// The same rows stored top-down: a negative height and the rows in the other order.
QByteArray topDown(const QByteArray& bottomUp, int width, int height) {
    QByteArray bytes = bottomUp;
    const int stride = (width * 3 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y) {
        bytes.replace(54 + y * stride, stride,
                      bottomUp.mid(54 + (height - 1 - y) * stride, stride));
    }
    put32(bytes, 22, -height);
    return bytes;
}

TEST(BmpDecoder, GivesThePixelsFormatAndResolutionOfQtsReader) {
    // Widths of each row padding (0 to 3 bytes), one row, and the program's largest bitmap.
    const QSize sizes[] = {{1, 1}, {2, 3}, {3, 2}, {4, 4}, {5, 1}, {13, 13}, {500, 415}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QByteArray bytes = bmpOf(pattern(size.width(), size.height()));
        const QImage expected = qtRead(bytes);
        ASSERT_FALSE(expected.isNull());
        for (const QByteArray& file : {bytes, topDown(bytes, size.width(), size.height())}) {
            const QImage decoded = ui::decodeUncompressedBmp(file);
            ASSERT_FALSE(decoded.isNull());
            EXPECT_EQ(decoded.format(), expected.format());
            EXPECT_EQ(decoded, expected);
            EXPECT_EQ(decoded.dotsPerMeterX(), expected.dotsPerMeterX());
            EXPECT_EQ(decoded.dotsPerMeterY(), expected.dotsPerMeterY());
        }
    }
}

TEST(BmpDecoder, LeavesOtherAndDamagedFilesToQt) {
    const QByteArray good = bmpOf(pattern(5, 3));
    ASSERT_FALSE(ui::decodeUncompressedBmp(good).isNull());
    const auto with = [&good](int at, std::int32_t value) {
        QByteArray bytes = good;
        put32(bytes, at, value);
        return bytes;
    };
    QImage indexed(4, 4, QImage::Format_Indexed8);
    indexed.setColorCount(2);
    indexed.fill(0);
    struct Case {
        const char* name;
        QByteArray file;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not a bitmap", QByteArray("GIF89a").leftJustified(80, '\0')},
        {"cut inside the header", good.left(40)},
        {"cut inside the pixels", good.left(good.size() - 1)},
        {"8 bits with a palette", bmpOf(indexed)},
        // Bits per pixel and planes share the 32-bit field at 26 (compression stays 0).
        {"32 bits per pixel", with(26, 1 | 32 << 16)},
        {"two planes", with(26, 2 | 24 << 16)},
        {"compressed", with(30, 1)},
        {"zero width", with(18, 0)},
        {"negative width", with(18, -5)},
        {"zero height", with(22, 0)},
        {"huge width", with(18, 1 << 30)},
        {"huge height", with(22, -(1 << 30))},
        {"pixels past the end", with(10, good.size())},
        {"pixels inside the header", with(10, 20)},
        {"header too short", with(14, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ui::decodeUncompressedBmp(c.file).isNull());
    }
}

// A file that another program cuts short after it was opened: its size still says the whole
// file, its reads come short.
class CutWhileRead : public QBuffer {
public:
    CutWhileRead(const QByteArray& whole, qsizetype kept) : m_size(whole.size()) {
        setData(whole.left(kept));
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_size; }

private:
    qint64 m_size;
};

TEST(BmpDecoder, AFileCutShortWhileItIsReadGivesNoPicture) {
    const QByteArray whole = bmpOf(pattern(500, 415));
    // Inside the first read of the pixels, and in a later one.
    for (const qsizetype kept : {qsizetype{1000}, whole.size() - 1}) {
        SCOPED_TRACE(kept);
        CutWhileRead file(whole, kept);
        EXPECT_TRUE(ui::decodeUncompressedBmp(file).isNull());
    }
    CutWhileRead untouched(whole, whole.size());
    EXPECT_EQ(ui::decodeUncompressedBmp(untouched), qtRead(whole));
}

} // namespace
