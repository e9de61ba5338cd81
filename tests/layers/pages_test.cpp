// The Markdown pages render as written: a code fence stands alone on its line (a language word
// at most after it), so that text after a closing fence does not turn the rest of a section
// into code, and every fence that opens closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(Pages, CodeFencesStandAloneAndClose) {
    const fs::path root(QUONSTREL_SOURCE_DIR);
    std::vector<fs::path> pages{root / "README.md", root / "CONTRIBUTING.md", root / "CHANGELOG.md",
                                root / "BENCHMARKS.md", root / "tools/probe-sim/README.md"};
    for (const auto& entry : fs::directory_iterator(root / "docs")) {
        if (entry.path().extension() == ".md") {
            pages.push_back(entry.path());
        }
    }
    for (const fs::path& page : pages) {
        ASSERT_TRUE(fs::is_regular_file(page)) << page;
        std::ifstream in(page);
        bool open = false;
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const std::size_t fence = line.find("```");
            if (fence == std::string::npos || line.find_first_not_of(' ') != fence) {
                continue;
            }
            const std::string after = line.substr(fence + 3);
            const bool word = std::all_of(after.begin(), after.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
            });
            EXPECT_TRUE(word && (!open || after.empty()))
                << fs::relative(page, root).string() << ":" << number << ": " << line;
            open = !open;
        }
        EXPECT_FALSE(open) << fs::relative(page, root).string() << " leaves a fence open";
    }
    EXPECT_GT(pages.size(), 6U);
}

} // namespace
