#include "reports/capture_exports.h"

#include "capture/capture_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using reports::CaptureExport;

// Each row sits at its id's place, names a file option of its own, and when the window writes it
// has a whole dialog: a caption, a filter that shows its suffix, and a log line.
TEST(CaptureExports, RowsAreWhole) {
    std::set<std::string_view> options;
    std::size_t place = 0;
    for (const CaptureExport& row : reports::captureExports()) {
        SCOPED_TRACE(std::string(row.option));
        EXPECT_EQ(static_cast<std::size_t>(row.id), place++);
        EXPECT_EQ(&reports::captureExport(row.id), &row);
        EXPECT_TRUE(row.option.starts_with("--"));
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
    EXPECT_EQ(place, reports::kCaptureExportCount);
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
        reports::CaptureExportId id;
        bool keepsMarks;
    } cases[] = {
        {reports::CaptureExportId::ValuesReport, true},
        {reports::CaptureExportId::Csv, false},
        {reports::CaptureExportId::Vcd, true},
        {reports::CaptureExportId::CaptureFile, true},
    };
    for (const auto& c : cases) {
        const CaptureExport& row = reports::captureExport(c.id);
        SCOPED_TRACE(std::string(row.option));
        ASSERT_NE(row.write, nullptr);
        const std::string plain = row.write(channels, {});
        const std::string marked = row.write(channels, marks);
        EXPECT_EQ(plain.find("caída"), std::string::npos);
        EXPECT_EQ(marked.find("nota única") != std::string::npos, c.keepsMarks);
        EXPECT_EQ(marked == plain, !c.keepsMarks);
    }
    EXPECT_EQ(reports::captureExport(reports::CaptureExportId::CaptureFile).write(channels, {}),
              capture::captureFileText(channels));
    EXPECT_EQ(reports::captureExport(reports::CaptureExportId::CaptureFile).write(channels, marks),
              capture::captureFileText(channels, marks));
}

} // namespace
