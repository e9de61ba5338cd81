#include "reports/capture_exports.h"

#include "capture/capture_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using reports::CaptureExport;

// Each row knows its place, names a file option of its own with its lines in the usage, and when
// the window writes it has a whole dialog: a caption, a filter that shows its suffix, and a log
// line.
TEST(CaptureExports, RowsAreWhole) {
    std::set<std::string_view> options;
    std::size_t place = 0;
    for (const CaptureExport& row : reports::captureExports()) {
        SCOPED_TRACE(std::string(row.option));
        EXPECT_EQ(reports::exportPlace(row), place++);
        EXPECT_TRUE(row.option.starts_with("--"));
        EXPECT_FALSE(row.help.empty());
        EXPECT_TRUE(options.insert(row.option).second);
        EXPECT_EQ(row.menuEntry.empty(), row.menuEntryName.empty());
        if (!row.menuEntry.empty()) {
            EXPECT_FALSE(row.caption.empty()) << "a menu entry that opens no dialog";
        }
        if (!row.caption.empty()) {
            EXPECT_NE(row.filter.find("(*." + std::string(row.suffix) + ")"), std::string::npos);
            EXPECT_FALSE(row.logged.empty());
            EXPECT_NE(row.write, nullptr);
        }
    }
    // A key is its option's row.
    EXPECT_EQ(reports::captureExport("--vcd").option, "--vcd");
    EXPECT_EQ(reports::captureExport("--save").suffix, "qcap");
}

// The capture's marks reach the files that keep them (the capture file, the VCD's comments, the
// values report's "Marcas" lines) and no other; without marks each file is as it always was.
TEST(CaptureExports, TheMarksGoWhereTheFormatKeepsThem) {
    capture::Channels channels{};
    channels[0].active = channels[0].rising = true;
    capture::packOptions(channels[0]);
    channels[0].edges[0] = {0, 500, 0, 1750};
    const capture::CaptureMarks marks{{1750, "caída", "nota única"}};
    const struct {
        reports::CaptureExportKey key;
        bool keepsMarks;
    } cases[] = {
        {"--report", true},
        {"--csv", false},
        {"--vcd", true},
        {"--save", true},
    };
    for (const auto& c : cases) {
        const CaptureExport& row = reports::captureExport(c.key);
        SCOPED_TRACE(std::string(row.option));
        ASSERT_NE(row.write, nullptr);
        const std::string plain = row.write(channels, {});
        const std::string marked = row.write(channels, marks);
        EXPECT_EQ(plain.find("caída"), std::string::npos);
        EXPECT_EQ(marked.find("nota única") != std::string::npos, c.keepsMarks);
        EXPECT_EQ(marked == plain, !c.keepsMarks);
    }
    EXPECT_EQ(reports::captureExport("--save").write(channels, {}),
              capture::captureFileText(channels));
    EXPECT_EQ(reports::captureExport("--save").write(channels, marks),
              capture::captureFileText(channels, marks));
}

} // namespace
