#include "reports/capture_exports.h"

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

} // namespace
