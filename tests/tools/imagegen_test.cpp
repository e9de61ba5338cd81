#include "tests/support/bin_folder.h"
#include "tests/support/temp_dir.h"
#include "tools/imagegen/app_icon.h"
#include "tools/imagegen/image_layout.h"
#include "tools/imagegen/image_writer.h"

#include <QImage>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

using namespace imagegen;

std::string builtImagesDir() {
    return binFolder() + "/images/";
}

QImage load(const std::string& folder, const char* name) {
    return QImage(QString::fromStdString(folder + name));
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Rgb at(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

struct FileSize {
    const char* name;
    int width;
    int height;
};

TEST(ImageFiles, BuiltFilesAre24BitBitmapsOfTheirSize) {
    std::vector<FileSize> files{{kStripFile, 31, 415},
                                {kDiagramFile, 500, 415},
                                {kTileFile, 100, 415},
                                {kConnectionPictureFile, 180, 291}};
    for (const Icon icon : kIcons) {
        files.push_back({iconFileName(icon).data(), 13, 13});
    }
    for (const FileSize& file : files) {
        SCOPED_TRACE(file.name);
        const std::string bytes = bytesOf(builtImagesDir() + file.name);
        ASSERT_GT(bytes.size(), 54u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24u); // bits per pixel
        const QImage image = load(builtImagesDir(), file.name);
        EXPECT_EQ(image.width(), file.width);
        EXPECT_EQ(image.height(), file.height);
    }
}

struct PixelCase {
    const char* file;
    int x;
    int y;
    Rgb colour;
};

TEST(ImageFiles, DefiningPixels) {
    constexpr Rgb kAqua{0, 255, 255};
    constexpr Rgb kLime{0, 255, 0};
    constexpr Rgb kYellow{255, 255, 0};
    const PixelCase cases[] = {
        // scale strip: borders over the full width, the dark blue line, H and L letters
        {kStripFile, 0, 15, kBorderBlue},
        {kStripFile, 30, 126, kBorderBlue},
        {kStripFile, 0, 375, kBorderBlue},
        {kStripFile, 29, 200, kScaleLineBlue},
        {kStripFile, 29, 0, kScaleLineBlue},
        {kStripFile, 28, 200, kBlack},
        {kStripFile, 23, 18, kAqua},
        {kStripFile, 26, 23, kAqua},
        {kStripFile, 24, 18, kBlack},
        {kStripFile, 23, 117, kAqua},
        {kStripFile, 26, 122, kAqua},
        {kStripFile, 26, 117, kBlack},
        {kStripFile, 23, 143, kLime},
        {kStripFile, 23, 246, kLime},
        {kStripFile, 23, 269, kYellow},
        {kStripFile, 26, 371, kYellow},
        // diagram: borders, tick rows, tick lengths
        {kDiagramFile, 0, 140, kBorderBlue},
        {kDiagramFile, 499, 250, kBorderBlue},
        {kDiagramFile, 250, 266, kBorderBlue},
        {kDiagramFile, 250, 70, kBlack},
        {kDiagramFile, 99, 1, kWhite},
        {kDiagramFile, 99, 9, kWhite},
        {kDiagramFile, 499, 392, kWhite},
        {kDiagramFile, 199, 129, kWhite},
        {kDiagramFile, 49, 5, kWhite},
        {kDiagramFile, 49, 1, kBlack},
        {kDiagramFile, 9, 258, kWhite},
        {kDiagramFile, 9, 254, kBlack},
        {kDiagramFile, 10, 5, kBlack},
        {kDiagramFile, 98, 5, kBlack},
        {kDiagramFile, 99, 10, kBlack},
        // tile: picture columns 500..599
        {kTileFile, 99, 1, kWhite},
        {kTileFile, 49, 384, kBlack},
        {kTileFile, 49, 388, kWhite},
        {kTileFile, 0, 15, kBorderBlue},
        {kTileFile, 0, 5, kBlack},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        const QImage image = load(builtImagesDir(), c.file);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(at(image, c.x, c.y), c.colour);
    }
}

TEST(ImageFiles, TileContinuesTheGridWithoutASeam) {
    // 500 is a whole number of divisions, so tile column c looks like diagram column c.
    const QImage diagram = load(builtImagesDir(), kDiagramFile);
    const QImage tile = load(builtImagesDir(), kTileFile);
    EXPECT_EQ(tile, diagram.copy(0, 0, kTileWidth, kImageHeight));
}

TEST(ImageFiles, IconSquaresOfTheStripStayClear) {
    const QImage strip = load(builtImagesDir(), kStripFile);
    for (const auto& tops : kIconTops) {
        for (const int top : tops) {
            for (int y = top; y < top + kIconSize; ++y) {
                for (int x = kIconLeft; x < kIconLeft + kIconSize; ++x) {
                    ASSERT_EQ(at(strip, x, y), kBlack) << x << "," << y;
                }
            }
        }
    }
}

TEST(ImageFiles, IconsAreDrawnAndDistinct) {
    std::vector<QImage> icons;
    for (const Icon icon : kIcons) {
        const QImage image = load(builtImagesDir(), iconFileName(icon).data());
        int lit = 0;
        for (int y = 0; y < kIconSize; ++y) {
            for (int x = 0; x < kIconSize; ++x) {
                lit += at(image, x, y) == kBlack ? 0 : 1;
            }
        }
        EXPECT_GT(lit, 0) << iconFileName(icon).data();
        icons.push_back(image);
    }
    for (std::size_t i = 0; i < icons.size(); ++i) {
        for (std::size_t j = i + 1; j < icons.size(); ++j) {
            EXPECT_NE(icons[i], icons[j])
                << iconFileName(kIcons[i]).data() << " and " << iconFileName(kIcons[j]).data();
        }
    }
}

TEST(ImageWriter, WritesTheSameBytesEveryTime) {
    TempDir first;
    TempDir second;
    const std::string firstDir = first.file("images");
    ASSERT_EQ(writeAllImages(firstDir), "");
    ASSERT_EQ(writeAllImages(second.path().string()), "");
    std::vector<const char*> names{kStripFile, kDiagramFile, kTileFile, kConnectionPictureFile};
    for (const Icon icon : kIcons) {
        names.push_back(iconFileName(icon).data());
    }
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string bytes = bytesOf(firstDir + "/" + name);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, bytesOf(second.file(name)));
        EXPECT_EQ(bytes, bytesOf(builtImagesDir() + name));
    }
}

// The application icon at every size of the theme: a square with transparent corners, an opaque
// middle, and the three channels' trace colours all present even at 16 pixels; the files of a
// second run and of the build are the same bytes.
TEST(AppIcon, EverySizeShowsTheThreeChannelsAndIsWrittenTheSameEachTime) {
    TempDir dir;
    ASSERT_EQ(writeAppIcons(dir.path().string()), "");
    for (const int size : kAppIconSizes) {
        SCOPED_TRACE(size);
        const std::string name =
            std::to_string(size) + "x" + std::to_string(size) + "/apps/quonstrel.png";
        const QImage icon(QString::fromStdString(dir.file(name)));
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        for (const capture::ChannelLight& light : capture::kChannelLights) {
            bool found = false;
            for (int y = 0; y < size && !found; ++y) {
                for (int x = 0; x < size && !found; ++x) {
                    found = at(icon, x, y) == light.lit;
                }
            }
            EXPECT_TRUE(found) << int(light.lit.r) << "," << int(light.lit.g) << ","
                               << int(light.lit.b);
        }
        const std::string bytes = bytesOf(dir.file(name));
        EXPECT_EQ(bytes, bytesOf(binFolder() + "/../icons/" + name));
    }
}

TEST(ImageWriter, ReportsAFolderItCannotCreate) {
    TempDir dir;
    std::ofstream(dir.file("plain")) << "a file, not a folder";
    EXPECT_NE(writeAllImages(dir.file("plain") + "/images"), "");
}

} // namespace
