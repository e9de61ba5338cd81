/*
 * Checks the bitmaps and application icons that a build leaves near the test binary, and that the
 * writers reproduce them byte for byte. The ImageFiles tests read the built pictures, while the
 * writer and icon tests write into temporary folders and compare the result with the built files,
 * so the build must have produced these before the tests run. oneXFiles() lists the 1x pictures
 * and sharpName() leads from each to its 2x partner, which keeps the size, digest and writer
 * checks on the same set.
 */
#include "places/file_places.h"
#include "tests/support/bin_folder.h"
#include "tests/support/temp_dir.h"
#include "tools/imagegen/app_icon.h"
#include "tools/imagegen/image_layout.h"
#include "tools/imagegen/image_writer.h"

#include <QCryptographicHash>
#include <QImage>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <utility>

namespace {

using namespace imagegen;

// The slash at the end lets callers append a bare file name.
std::string builtImagesDir() {
    return binFolder() + "/images/";
}

// A missing or unreadable file gives a null image and no error, so a test has to look at the size
// or at isNull() before its pixel checks mean anything.
QImage load(const std::string& folder, const char* name) {
    return QImage(QString::fromStdString(folder + name));
}

// Binary mode keeps line ending translation from altering the bytes. A file that cannot be opened
// gives an empty string, so two missing files would compare as equal unless the caller first
// checks that there is something to compare.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Drops the alpha channel so that a pixel can be compared with the Rgb constants; a test that
// cares about transparency reads qAlpha() itself.
Rgb at(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

// The size in pixels of a 1x picture; the 2x one is found by multiplying. The name is a borrowed
// pointer, not a copy.
struct FileSize {
    const char* name;
    int width;
    int height;
};

// The sizes are plain numbers, not kIconSize or kImageHeight, so a change to one of those
// constants shows up as a failed size check instead of passing unnoticed.
std::vector<FileSize> oneXFiles() {
    std::vector<FileSize> files{{kStripFile, 31, 415},
                                {kDiagramFile, 500, 415},
                                {kTileFile, 100, 415},
                                {kConnectionPictureFile, 180, 291}};
    // data() drops the length, so the list relies on iconFileName() referring to zero-terminated
    // text that outlives it.
    for (const Icon icon : kIcons) {
        files.push_back({iconFileName(icon).data(), 13, 13});
    }
    return files;
}

std::string sharpName(const char* name) {
    return places::bitmapFileAtRatio(name, places::kSharpBitmapRatio);
}

TEST(ImageFiles, BuiltFilesAre24BitBitmapsOfTheirSizeAndTwiceIt) {
    for (const FileSize& file : oneXFiles()) {
        for (const int ratio : {1, places::kSharpBitmapRatio}) {
            const std::string name = places::bitmapFileAtRatio(file.name, ratio);
            SCOPED_TRACE(name);
            const std::string bytes = bytesOf(builtImagesDir() + name);
            // A BMP file header of 14 bytes and an info header of 40 make 54, so a longer file
            // holds something after its headers. The assertion also has to come before byte 28 is
            // indexed.
            ASSERT_GT(bytes.size(), 54u);
            EXPECT_EQ(bytes.substr(0, 2), "BM");
            // Offset 28 is 14 bytes into the info header, the low byte of the little-endian bit
            // count.
            EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24u); // bits per pixel
            const QImage image = load(builtImagesDir(), name.c_str());
            // QImage counts real pixels here, whatever ratio it carries: the strip is 31 by 415 at
            // 1x and 62 by 830 at 2x.
            EXPECT_EQ(image.width(), file.width * ratio);
            EXPECT_EQ(image.height(), file.height * ratio);
            // Qt reads the ratio from the name.
            EXPECT_EQ(image.devicePixelRatio(), ratio);
        }
    }
}

// The 1x bitmaps are the pictures the program has always shown, and the CLI's PNG is drawn on
// them: drawing the 2x ones beside them leaves their bytes as they were.
TEST(ImageFiles, OneXFilesKeepTheirBytes) {
    // Each digest is the SHA-256 of the whole file, headers included, so a different encoding of
    // the same pixels fails too. An intended change to a picture needs its digest replaced here.
    const std::pair<const char*, const char*> digests[] = {
        {"IMG_CONEXION.bmp", "ae5d39e6a6d8a769b2788e513c9f911e792106e0588537998736a6239ee1a8a2"},
        {"IMG_CRONOGRAMA.bmp", "c3b5f66932a645f7028f883ee92a298413341a78f34c0a44d4a0c62ad6dbe4d0"},
        {"IMG_ESCALA.bmp", "5ac729153fbcf0de9b2a56e824645c7c867add4bc9f4cd58578873ac423af215"},
        {"IMG_FALLING.bmp", "e72e6b3e0f3e3b5f6b9f33e4dbbbb5ff1e4be4deac08163e1254db71e62428fe"},
        {"IMG_INVERT.bmp", "f0d2e3c4f75eb37848a719bfb3e7b85c0d76fa590cc362628b537fcf5ae44434"},
        {"IMG_NULL.bmp", "0c507b9eb2e92786ae0399fbabf19d7a8cd4dc509e5bf4ada0e1bfcff6bc5950"},
        {"IMG_OFF.bmp", "1bd6549b9f424ea2ebebaf267163c78306052ec209a202e61b1777bbfc975262"},
        {"IMG_ON.bmp", "294dd623adebb8ad399ac1641504bdf0e0e3029ee00aadd4de0525b6e12fc9b4"},
        {"IMG_RAISING.bmp", "0e33f44c9877a3d67c9e85fde229d010145857934e72e26f4e035f8020d05faa"},
        {"IMG_SECCION.bmp", "55fc14517a32f94a155a3aef624708a5519a332fc1e823b16651e614e241c4bf"},
        {"IMG_TRIGGER.bmp", "abd6569e7ed23e4615be039784350a6d7fe24dc1151abb7d459af1fdde4a95d6"},
    };
    // Keeps the table complete: a picture added to oneXFiles() without a digest stops the test
    // instead of going unchecked.
    ASSERT_EQ(std::size(digests), oneXFiles().size());
    for (const auto& [name, digest] : digests) {
        const std::string bytes = bytesOf(builtImagesDir() + name);
        EXPECT_EQ(
            QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
                .toHex()
                .toStdString(),
            digest)
            << name;
    }
}

// The backgrounds' lines and letters are straight: at 2x each 1x pixel is a square of four of
// its colour, so a copy of the picture rendered at 1x from a 2x background is the 1x one.
TEST(ImageFiles, SharpBackgroundsAreTheOneXGridAtTwiceItsSize) {
    for (const char* name : {kStripFile, kDiagramFile, kTileFile}) {
        SCOPED_TRACE(name);
        const QImage one = load(builtImagesDir(), name);
        const QImage two = load(builtImagesDir(), sharpName(name).c_str());
        // Must hold before the loops, which read the 1x picture at half the coordinates of the 2x
        // one and would otherwise leave its bounds.
        ASSERT_EQ(two.size(), one.size() * 2);
        for (int y = 0; y < two.height(); ++y) {
            for (int x = 0; x < two.width(); ++x) {
                // Integer division takes the 2x pixels (6, 4), (7, 4), (6, 5) and (7, 5) all to
                // the 1x pixel (3, 2). The assertion ends the test at the first mismatch, which
                // avoids thousands of messages.
                ASSERT_EQ(two.pixel(x, y), one.pixel(x / 2, y / 2)) << x << "," << y;
            }
        }
    }
}

// The lamps and the arrows are drawn finer at 2x than their 1x pictures enlarged, yet they are
// the same icons in the same colours; the straight ones are their 1x pictures enlarged.
TEST(ImageFiles, SharpIconsAreTheSameIconsDrawnFiner) {
    for (const Icon icon : kIcons) {
        const char* name = iconFileName(icon).data();
        SCOPED_TRACE(name);
        const QImage one = load(builtImagesDir(), name);
        const QImage two = load(builtImagesDir(), sharpName(name).c_str());
        ASSERT_EQ(two.size(), QSize(2 * kIconSize, 2 * kIconSize));
        // The sets record which colours occur, not how often. Their equality means the finer
        // drawing blends no new shade at its edges and loses no colour.
        std::set<QRgb> oneColours;
        std::set<QRgb> twoColours;
        int differ = 0;
        for (int y = 0; y < two.height(); ++y) {
            for (int x = 0; x < two.width(); ++x) {
                oneColours.insert(one.pixel(x / 2, y / 2));
                twoColours.insert(two.pixel(x, y));
                differ += two.pixel(x, y) == one.pixel(x / 2, y / 2) ? 0 : 1;
            }
        }
        EXPECT_EQ(twoColours, oneColours);
        // An icon added to kIcons counts as straight unless it is named here, and must then be an
        // exact enlargement.
        const bool finer =
            icon == Icon::Off || icon == Icon::On || icon == Icon::Rising || icon == Icon::Falling;
        if (finer) {
            EXPECT_GT(differ, 0);
        } else {
            EXPECT_EQ(differ, 0);
        }
        // Only at the edges of its shapes: a tenth of the square at most.
        EXPECT_LE(differ, 4 * kIconSize * kIconSize / 10);
    }
}

// One pixel of a 1x picture, counted from 0 at the top left, and the exact colour it must have.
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
    // The black entries matter as much as the coloured ones: (24, 18) lies between the uprights of
    // an H and (26, 117) above the foot of an L, which tells the letters from filled blocks. In
    // the diagram, ticks stand on the last column of a division, such as 99 and not 98. Column 99
    // is white at y 1 where column 49 is still black, so their lengths differ.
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
    // One comparison covers the size and the pixels: the tile must equal the leftmost 100 columns
    // of the diagram, so laid from column 500 on it repeats the ticks in step.
    EXPECT_EQ(tile, diagram.copy(0, 0, kTileWidth, kImageHeight));
}

// No letter, border or line of the strip may run through a square set aside for an icon. The
// squares share the left edge kIconLeft and differ in their tops.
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
        // Counts the pixels that are not background, so an icon left blank fails even if its file
        // has the right size.
        int lit = 0;
        for (int y = 0; y < kIconSize; ++y) {
            for (int x = 0; x < kIconSize; ++x) {
                lit += at(image, x, y) == kBlack ? 0 : 1;
            }
        }
        EXPECT_GT(lit, 0) << iconFileName(icon).data();
        icons.push_back(image);
    }
    // Starting j after i compares each pair once. The messages rely on icons having the order of
    // kIcons, which the loop above ensures by pushing one image per icon.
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
    // An empty string reports success. This folder does not exist yet, so the writer has to create
    // it, while the second run writes into a folder that is already there.
    ASSERT_EQ(writeAllImages(firstDir), "");
    ASSERT_EQ(writeAllImages(second.path().string()), "");
    std::vector<std::string> names;
    for (const FileSize& file : oneXFiles()) {
        names.emplace_back(file.name);
        names.push_back(sharpName(file.name));
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string bytes = bytesOf(firstDir + "/" + name);
        // Without this, a file missing from the folders would pass as equal empty strings.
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
        // Size 16, for example, leads to the folder 16x16/apps.
        const std::string name =
            std::to_string(size) + "x" + std::to_string(size) + "/apps/quonstrel.png";
        const QImage icon(QString::fromStdString(dir.file(name)));
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        for (const capture::ChannelLight& light : capture::kChannelLights) {
            // The match is exact, so a smoothed edge in a nearby shade does not count: each icon
            // needs at least one pixel of the channel's unblended lit colour.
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
    // The temporary stream closes at the end of the statement, leaving a regular file where the
    // writer needs a parent folder.
    std::ofstream(dir.file("plain")) << "a file, not a folder";
    EXPECT_NE(writeAllImages(dir.file("plain") + "/images"), "");
}

} // namespace
