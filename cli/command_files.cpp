/*
 * Tells whether the files a command reads and writes stay apart, by turning each name into a key
 * (resolved path, plus device and inode when the file exists) and looking it up among the keys
 * seen before. filesClash records the inputs first, then takes the outputs in order, testing each
 * against the earlier outputs and the inputs before recording it. Names that stand for standard
 * output are counted apart and never enter the lookup. Files are only examined here, not opened or
 * changed.
 */
#include "cli/command_files.h"

#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

constexpr const char* kStandardOutput = "-";

// What tells one file from another: its path with links and "." or ".." resolved, and when it
// exists, its device and inode (hard links share them).
struct FileKey {
    std::filesystem::path path;
    std::optional<std::pair<dev_t, ino_t>> node;
};

FileKey fileKey(const std::string& name) {
    namespace fs = std::filesystem;
    FileKey key;
    std::error_code failed;
    const fs::path absolute = fs::absolute(name, failed);
    if (failed) {
        key.path = fs::path(name).lexically_normal();
    } else {
        // weakly_canonical resolves the part of the path that exists and tidies the rest, so an
        // output not yet created still gets a comparable path. When it fails, only "." and ".."
        // are folded, by text.
        const fs::path canonical = fs::weakly_canonical(absolute, failed);
        key.path = failed ? absolute.lexically_normal() : canonical;
    }
    struct stat status {};
    // stat follows links, so a link and its target give one node. If it fails, node stays empty
    // and the path alone decides.
    if (::stat(name.c_str(), &status) == 0) {
        key.node = std::pair{status.st_dev, status.st_ino};
    }
    return key;
}

// Files seen so far, each with the index of the name it was first seen by: a lookup per name,
// so commands whose rounds name thousands of files are checked at once.
class SeenFiles {
public:
    std::optional<std::size_t> find(const FileKey& key) const {
        if (const auto at = m_paths.find(key.path); at != m_paths.end()) {
            return at->second;
        }
        if (key.node) {
            if (const auto at = m_nodes.find(*key.node); at != m_nodes.end()) {
                return at->second;
            }
        }
        return std::nullopt;
    }
    void add(const FileKey& key, std::size_t index) {
        // emplace keeps the index already there, so a file named twice is reported by the option
        // that named it first.
        m_paths.emplace(key.path, index);
        if (key.node) {
            m_nodes.emplace(*key.node, index);
        }
    }

private:
    std::map<std::filesystem::path, std::size_t> m_paths;
    std::map<std::pair<dev_t, ino_t>, std::size_t> m_nodes;
};

} // namespace

bool namesStandardOutput(const std::string& name) {
    if (name == kStandardOutput) {
        return true;
    }
    struct stat printed {};
    struct stat named {};
    // With standard output closed, or the named file not there, there is nothing to match, and the
    // name counts as an ordinary file.
    if (::fstat(STDOUT_FILENO, &printed) != 0 || ::stat(name.c_str(), &named) != 0) {
        return false;
    }
    const mode_t type = printed.st_mode & S_IFMT;
    return (type == S_IFREG || type == S_IFIFO || type == S_IFSOCK) &&
           printed.st_dev == named.st_dev && printed.st_ino == named.st_ino;
}

bool sameFile(const std::string& a, const std::string& b) {
    SeenFiles seen;
    seen.add(fileKey(a), 0);
    return seen.find(fileKey(b)).has_value();
}

std::string filesClash(const std::vector<NamedFile>& inputs,
                       const std::vector<NamedFile>& outputs) {
    SeenFiles read;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        read.add(fileKey(inputs[i].name), i);
    }
    SeenFiles written;
    bool standardOutputTaken = false;
    for (std::size_t j = 0; j < outputs.size(); ++j) {
        const NamedFile& output = outputs[j];
        if (namesStandardOutput(output.name)) {
            // outputsClash passes --stats as an output named "-", so --stats together with "--csv
            // -" ends here.
            if (standardOutputTaken) {
                return "solo una salida puede ir a la salida estándar (-, o --stats)";
            }
            standardOutputTaken = true;
            continue;
        }
        const FileKey key = fileKey(output.name);
        if (const auto earlier = written.find(key)) {
            return outputs[*earlier].option + " y " + output.option +
                   " nombran el mismo fichero '" + output.name + "'";
        }
        if (const auto input = read.find(key)) {
            return output.option + " nombra " + inputs[*input].option + " que se lee ('" +
                   output.name + "'): escribirlo lo destruiría";
        }
        written.add(key, j);
    }
    return {};
}

} // namespace cli
