// The pages that draw the layers say what the build links: docs/architecture.md's picture names
// each library with exactly the libraries its target_link_libraries lines name, and the README's
// table each row with what its libraries use. A link added, or a library, without its line on the
// pages fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// The folders whose CMakeLists.txt make the programs and their libraries.
const char* const kProgramFolders[] = {
    "text",    "files",   "places",  "settings",      "ui",  "capture",         "probe",
    "display", "compare", "reports", "probe/windows", "cli", "tools/probe-sim", "tools/imagegen",
    "app",     "app/log", "rules",   "navigation",    "vcd", "decode",
};

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> found;
    for (std::string word; in >> word;) {
        found.push_back(word);
    }
    return found;
}

// Each call of command in text, as the words between its parentheses; comments left out.
std::vector<std::vector<std::string>> calls(const std::string& text, const std::string& command) {
    std::string code;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        code += line.substr(0, line.find('#')) + '\n';
    }
    std::vector<std::vector<std::string>> found;
    const std::string opening = command + "(";
    for (std::size_t at = code.find(opening); at != std::string::npos;
         at = code.find(opening, at + 1)) {
        if (at > 0 &&
            (std::isalnum(static_cast<unsigned char>(code[at - 1])) != 0 || code[at - 1] == '_')) {
            continue;
        }
        const std::size_t start = at + opening.size();
        found.push_back(words(code.substr(start, code.find(')', start) - start)));
    }
    return found;
}

// Every library and program of the program folders, with the project's own targets it links.
std::map<std::string, Names> projectLinks() {
    const fs::path root(QUONSTREL_SOURCE_DIR);
    std::map<std::string, Names> links;
    std::vector<std::vector<std::string>> linkCalls;
    for (const char* folder : kProgramFolders) {
        const std::string text = fileText(root / folder / "CMakeLists.txt");
        for (const char* command : {"add_library", "add_executable"}) {
            for (const std::vector<std::string>& call : calls(text, command)) {
                links[call.front()];
            }
        }
        for (std::vector<std::string>& call : calls(text, "target_link_libraries")) {
            linkCalls.push_back(std::move(call));
        }
    }
    for (const std::vector<std::string>& call : linkCalls) {
        for (std::size_t n = 1; n < call.size(); ++n) {
            if (links.contains(call[n])) {
                links[call.front()].insert(call[n]);
            }
        }
    }
    return links;
}

// The names of a comma-separated list; "nothing" is none.
Names listed(const std::string& list) {
    Names names;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
        name = trimmed(name);
        if (!name.empty() && name != "nothing") {
            names.insert(name);
        }
    }
    return names;
}

// docs/architecture.md's picture: "name(s) ..... uses,    [Qt]", a use list going on in the
// lines below it.
std::map<std::string, Names> pictureRows() {
    const std::string page = fileText(fs::path(QUONSTREL_SOURCE_DIR) / "docs/architecture.md");
    const std::size_t start = page.find("```\n programs");
    std::istringstream lines(page.substr(start + 4, page.find("```", start + 4) - start - 4));
    std::map<std::string, Names> rows;
    std::vector<std::string> current;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t dots = line.find(" ..");
        std::string uses;
        if (dots != std::string::npos) {
            current.clear();
            for (const std::string& name : listed(line.substr(11, dots - 11))) {
                current.push_back(name);
            }
            uses = line.substr(line.find_first_not_of('.', dots + 1));
        } else if (line.size() > 11) {
            uses = line.substr(11);
            for (const char* mark : {"│", "▼"}) {
                for (std::size_t at = uses.find(mark); at != std::string::npos;
                     at = uses.find(mark)) {
                    uses.erase(at, std::string(mark).size());
                }
            }
        }
        // The Qt modules stand after a wide gap.
        uses = trimmed(uses);
        uses = uses.substr(0, uses.find("   "));
        for (const std::string& name : current) {
            rows[name].merge(listed(uses));
        }
    }
    return rows;
}

TEST(LayerTables, ThePictureNamesEachLibraryWithWhatItLinks) {
    const std::map<std::string, Names> links = projectLinks();
    ASSERT_GT(links.size(), 20U);
    const std::map<std::string, Names> rows = pictureRows();
    for (const auto& [target, linked] : links) {
        const auto row = rows.find(target);
        if (row == rows.end()) {
            ADD_FAILURE() << target << " is not in docs/architecture.md's picture";
            continue;
        }
        EXPECT_EQ(row->second, linked) << target;
    }
    for (const auto& [name, uses] : rows) {
        EXPECT_TRUE(links.contains(name)) << name << " is drawn but the build makes no such target";
    }
}

// The names a README table cell writes in backquotes that are targets of the build.
Names quotedTargets(const std::string& cell, const std::map<std::string, Names>& links) {
    Names names;
    for (std::size_t open = cell.find('`'); open != std::string::npos;
         open = cell.find('`', open + 1)) {
        const std::size_t close = cell.find('`', open + 1);
        if (close == std::string::npos) {
            break;
        }
        const std::string name = cell.substr(open + 1, close - open - 1);
        if (links.contains(name)) {
            names.insert(name);
        }
        open = close;
    }
    return names;
}

// The README's table: "| `library` | Qt | uses |". A row's uses are what its libraries link, and
// what a library of their own that no row names links (quonstrel-probe-sim's probesim).
TEST(LayerTables, TheReadmeTableSaysWhatEachRowUses) {
    const std::map<std::string, Names> links = projectLinks();
    const std::string readme = fileText(fs::path(QUONSTREL_SOURCE_DIR) / "README.md");
    const std::size_t section = readme.find("### Layers");
    ASSERT_NE(section, std::string::npos);
    std::istringstream lines(readme.substr(section, readme.find("\n### ", section + 1) - section));
    std::vector<std::pair<Names, Names>> rows;
    Names named;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `", 0) != 0) {
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream in(line.substr(1));
        for (std::string cell; std::getline(in, cell, '|');) {
            cells.push_back(cell);
        }
        ASSERT_GE(cells.size(), 3U) << line;
        rows.emplace_back(quotedTargets(cells[0], links), quotedTargets(cells[2], links));
        named.insert(rows.back().first.begin(), rows.back().first.end());
    }
    ASSERT_GT(rows.size(), 15U);
    for (const auto& [libraries, uses] : rows) {
        Names used;
        Names ownLibraries;
        std::vector<std::string> pending(libraries.begin(), libraries.end());
        while (!pending.empty()) {
            const std::string library = pending.back();
            pending.pop_back();
            for (const std::string& linked : links.at(library)) {
                if (libraries.contains(linked)) {
                    continue;
                }
                if (named.contains(linked)) {
                    used.insert(linked);
                } else if (ownLibraries.insert(linked).second) {
                    pending.push_back(linked);
                }
            }
        }
        EXPECT_EQ(uses, used) << "the row of " << *libraries.begin();
    }
}

} // namespace
