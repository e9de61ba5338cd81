// The layers stay one way: what each folder may include, and the programs without windows
// load no widget library.
#include "tests/support/bin_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of the program's own code, lowest first, and the folders each may include.
// The core libraries take only those below them (compare lies below display, which draws a
// comparison over the diagram); files (the checked writer), like text and places, is under
// everything; ui takes no feature folder; the widget parts of capture, display and reports,
// each in its folder's ui/ (a path tells its layer), take ui, and so do the probe's windows
// (probe/windows), while the folders' cores and Qt faces, and the probe's link, take none;
// nothing but app itself takes app; the fuzz targets take the parsers. Protocol decoding (decode)
// is core over the capture; the decoder library is reached only through its host program.
const std::map<std::string, std::set<std::string>> kMayInclude{
    {"text", {"text"}},
    {"files", {"files"}},
    {"places", {"places"}},
    {"navigation", {"navigation"}},
    {"settings", {"settings", "files", "text"}},
    {"ui", {"ui", "settings", "places", "files", "text"}},
    {"capture", {"capture", "files", "text"}},
    {"capture/ui", {"capture/ui", "capture", "files", "text", "ui"}},
    {"probe", {"probe", "capture", "files", "text"}},
    {"probe/windows", {"probe/windows", "probe", "capture", "files", "text", "ui"}},
    {"display", {"display", "compare", "navigation", "capture", "files", "text"}},
    {"display/ui",
     {"display/ui", "display", "compare", "navigation", "capture", "files", "text", "ui"}},
    {"compare", {"compare", "navigation", "capture", "files", "text"}},
    {"vcd", {"vcd", "capture", "text"}},
    {"reports",
     {"reports", "compare", "navigation", "display", "probe", "capture", "files", "text"}},
    {"reports/ui",
     {"reports/ui", "reports", "compare", "navigation", "display", "probe", "capture", "files",
      "text", "ui"}},
    {"rules", {"rules", "reports", "display", "compare", "navigation", "capture", "files", "text"}},
    {"decode", {"decode", "navigation", "capture", "files", "text", "ui"}},
    {"cli",
     {"cli", "rules", "reports", "compare", "vcd", "navigation", "display", "probe", "capture",
      "decode", "settings", "places", "files", "text", "ui"}},
    {"tools/probe-sim", {"tools/probe-sim", "capture", "files", "text"}},
    {"tools/imagegen", {"tools/imagegen", "display", "probe", "capture", "places", "text"}},
    {"app", {"app",      "rules",         "rules/windows", "reports",    "reports/ui",
             "compare",  "vcd",           "navigation",    "display",    "display/ui",
             "probe",    "probe/windows", "capture",       "capture/ui", "decode",
             "settings", "places",        "files",         "text",       "ui"}},
    {"fuzz",
     {"fuzz", "rules", "reports", "probe", "capture", "settings", "text", "tools/probe-sim"}},
};

// Headers that fewer folders may include than their folder's row allows. The capture document
// (capture_document, QtCore) is what the windows observe: the channel groups, the values window
// and the trim, and the app; the command-line tool, the probe, the display and the tools work
// on the plain channel records.
const std::map<std::string, std::set<std::string>> kHeaderUsers{
    {"capture/capture_document.h", {"capture", "capture/ui", "reports/ui", "app"}},
};

// The folder of kMayInclude that an included path or a source file belongs to.
std::string folderOf(const std::string& path) {
    for (const char* twoLevels : {"tools/probe-sim", "tools/imagegen", "probe/windows",
                                  "capture/ui", "display/ui", "reports/ui"}) {
        if (path.rfind(std::string(twoLevels) + "/", 0) == 0) {
            return twoLevels;
        }
    }
    return path.substr(0, path.find('/'));
}

// The file a line includes with quotes: blanks, "#", blanks, "include", blanks, "name". Read by
// hand: std::regex draws a false -Wmaybe-uninitialized from GCC 12 in the sanitizer build.
std::optional<std::string> quotedInclude(const std::string& line) {
    const auto skipBlanks = [&line](std::size_t from) {
        const std::size_t at = line.find_first_not_of(" \t", from);
        return at == std::string::npos ? line.size() : at;
    };
    std::size_t at = skipBlanks(0);
    if (at == line.size() || line[at] != '#') {
        return std::nullopt;
    }
    at = skipBlanks(at + 1);
    if (line.compare(at, 7, "include") != 0) {
        return std::nullopt;
    }
    at = skipBlanks(at + 7);
    if (at == line.size() || line[at] != '"') {
        return std::nullopt;
    }
    const std::size_t end = line.find('"', at + 1);
    if (end == std::string::npos || end == at + 1) {
        return std::nullopt;
    }
    return line.substr(at + 1, end - at - 1);
}

std::vector<std::string> projectIncludes(const fs::path& file) {
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (const std::optional<std::string> included = quotedInclude(line)) {
            found.push_back(*included);
        }
    }
    return found;
}

TEST(Layers, EachFolderIncludesOnlyTheFoldersBelowIt) {
    const fs::path root(QUONSTREL_SOURCE_DIR);
    int filesRead = 0;
    for (const auto& [folder, allowed] : kMayInclude) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp") {
                continue;
            }
            const std::string file = fs::relative(entry.path(), root).string();
            // A subfolder with its own entry ("probe/windows") is checked by that entry.
            if (folderOf(file) != folder) {
                continue;
            }
            ++filesRead;
            for (const std::string& included : projectIncludes(entry.path())) {
                const std::string target = folderOf(included);
                // Includes of the folder's own neighbours ("channel_builder.h") are local.
                if (included.find('/') == std::string::npos) {
                    continue;
                }
                EXPECT_TRUE(allowed.contains(target)) << file << " includes " << included;
                if (const auto users = kHeaderUsers.find(included); users != kHeaderUsers.end()) {
                    EXPECT_TRUE(users->second.contains(folder)) << file << " includes " << included;
                }
            }
        }
    }
    EXPECT_GT(filesRead, 100);
}

// The shared libraries the dynamic loader maps for a program, as ldd lists them.
std::string sharedLibraries(const std::string& program) {
    std::string listing;
    FILE* pipe = ::popen(("ldd '" + program + "' 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return listing;
    }
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        listing += buffer.data();
    }
    ::pclose(pipe);
    return listing;
}

TEST(Layers, ProgramsWithoutWindowsLoadNoWidgets) {
    for (const char* program : {"quonstrel-cli", "quonstrel-probe-sim"}) {
        const std::string listing = sharedLibraries(binFolder() + "/" + program);
        ASSERT_NE(listing.find("libc.so"), std::string::npos) << program << ":\n" << listing;
        EXPECT_EQ(listing.find("libQt6Widgets"), std::string::npos) << program << ":\n" << listing;
    }
    // The window does load them, so the check above can see them.
    EXPECT_NE(sharedLibraries(binFolder() + "/quonstrel").find("libQt6Widgets"), std::string::npos);
}

// Qt Gui (and the thirty-odd libraries it pulls in) is loaded only by the command that draws:
// the tool opens its PNG renderer for --png, so every other command starts on QtCore alone.
TEST(Layers, CommandLineToolLoadsQtGuiOnlyWithItsPngRenderer) {
    const std::string tool = sharedLibraries(binFolder() + "/quonstrel-cli");
    ASSERT_NE(tool.find("libQt6Core"), std::string::npos) << tool;
    EXPECT_EQ(tool.find("libQt6Gui"), std::string::npos) << tool;
    const std::string renderer = sharedLibraries(binFolder() + "/quonstrel-png.so");
    EXPECT_NE(renderer.find("libQt6Gui"), std::string::npos) << renderer;
    EXPECT_EQ(renderer.find("libQt6Widgets"), std::string::npos) << renderer;
}

} // namespace

namespace {

// Decoding embeds Python: only the decoder host may load it, so the window and the tool start
// and run as small as before unless something is decoded.
TEST(Layers, OnlyTheDecoderHostLoadsTheDecoderLibrary) {
    for (const char* program : {"quonstrel", "quonstrel-cli", "quonstrel-probe-sim"}) {
        const std::string listing = sharedLibraries(binFolder() + "/" + program);
        ASSERT_NE(listing.find("libc.so"), std::string::npos) << program << ":\n" << listing;
        EXPECT_EQ(listing.find("libsigrokdecode"), std::string::npos) << program;
        EXPECT_EQ(listing.find("libpython"), std::string::npos) << program;
    }
    const std::string host = binFolder() + "/quonstrel-decode";
    if (!fs::exists(host)) {
        GTEST_SKIP() << "quonstrel-decode is not built here (no libsigrokdecode-dev)";
    }
    EXPECT_NE(sharedLibraries(host).find("libsigrokdecode"), std::string::npos);
}

} // namespace
