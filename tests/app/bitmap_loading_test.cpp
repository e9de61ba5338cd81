// Which bitmap file is read for a screen's density.
#include "tests/app/app_fixture.h"
#include "ui/bitmap_files.h"

#include <QImage>

#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const QString kIcon = QStringLiteral("IMG_ON.bmp");

QImage builtImage(const char* name) {
    return QImage(QStringLiteral("images/") + QString::fromLatin1(name));
}

TEST(BitmapLoading, TheTwiceSizedFileFromARatioOfTwoUp) {
    AppFixture fx;
    struct Case {
        qreal deviceRatio;
        const char* file;
        qreal imageRatio;
    };
    const Case cases[] = {{1, "IMG_ON.bmp", 1},
                          {1.25, "IMG_ON.bmp", 1},
                          {1.5, "IMG_ON.bmp", 1},
                          {2, "IMG_ON@2x.bmp", 2},
                          {3, "IMG_ON@2x.bmp", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceRatio);
        const QImage image = ui::loadBitmap(kIcon, c.deviceRatio);
        EXPECT_EQ(image.devicePixelRatio(), c.imageRatio);
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(13, 13));
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
                  builtImage(c.file).convertToFormat(QImage::Format_RGB32));
    }
}

TEST(BitmapLoading, WithoutAFittingTwiceSizedFileTheOneXOne) {
    AppFixture fx;
    const QImage oneX = builtImage("IMG_ON.bmp").convertToFormat(QImage::Format_RGB32);
    fx.removeImage("IMG_ON@2x.bmp");
    EXPECT_EQ(ui::loadBitmap(kIcon, 2).convertToFormat(QImage::Format_RGB32), oneX);
    EXPECT_EQ(ui::loadBitmap(kIcon, 2).devicePixelRatio(), 1);

    // A 2x file that is not twice the 1x one belongs to other pictures.
    const fs::path images = fx.folder() / "images";
    fs::copy_file(images / "IMG_OFF.bmp", images / "IMG_ON@2x.bmp");
    EXPECT_EQ(ui::loadBitmap(kIcon, 2).convertToFormat(QImage::Format_RGB32), oneX);
}

// The 1x file is the bitmap; without it there is none, whatever lies beside it, and the error
// names it as at any density.
TEST(BitmapLoading, AMissingOneXFileIsMissingAtEveryRatio) {
    AppFixture fx;
    fx.removeImage("IMG_ON.bmp");
    for (const qreal ratio : {1.0, 2.0}) {
        try {
            ui::loadBitmap(kIcon, ratio);
            ADD_FAILURE() << "read at " << ratio;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Cannot open file ./images/IMG_ON.bmp");
        }
    }
}

// A bitmap is decoded once and kept while its file stays as it was: the second use shares the
// first one's pixels. A file rewritten in place with other pixels of the same size, or replaced,
// is read again.
TEST(BitmapLoading, ABitmapIsKeptUntilItsFileChanges) {
    AppFixture fx;
    const fs::path file = fx.folder() / "images" / "IMG_ON.bmp";
    const QImage first = ui::loadBitmap(kIcon);
    EXPECT_EQ(ui::loadBitmap(kIcon).constBits(), first.constBits());

    // The same bytes but one pixel, written over the file in place.
    QImage changed = first.convertToFormat(QImage::Format_RGB888);
    changed.setPixel(0, 0, qRgb(1, 2, 3));
    const QString changedPath = QString::fromStdString((fx.folder() / "changed.bmp").string());
    ASSERT_TRUE(changed.save(changedPath, "BMP"));
    ASSERT_EQ(fs::file_size(fx.folder() / "changed.bmp"), fs::file_size(file));
    fs::copy_file(fx.folder() / "changed.bmp", file, fs::copy_options::overwrite_existing);
    EXPECT_EQ(ui::loadBitmap(kIcon).pixel(0, 0), qRgb(1, 2, 3));

    // Replaced by another file: that one's pixels.
    fs::remove(file);
    fs::copy_file(fx.folder() / "images" / "IMG_OFF.bmp", file);
    EXPECT_EQ(ui::loadBitmap(kIcon).convertToFormat(QImage::Format_RGB32),
              builtImage("IMG_OFF.bmp").convertToFormat(QImage::Format_RGB32));
}

} // namespace
