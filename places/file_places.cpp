/*
 * Works out paths from the folders and facts passed in, without touching the disk itself. The
 * settings and trace rules share the XDG lookup and use an empty folder name as the sign that
 * there is none.
 */
#include "places/file_places.h"

#include <filesystem>

namespace places {

namespace {

namespace fs = std::filesystem;

// The path is tidied as text alone, links not followed: "/opt/q/bin" with "../share" gives
// "/opt/q/share". An absolute name replaces folder altogether.
std::string joined(const fs::path& folder, const fs::path& name) {
    return (folder / name).lexically_normal().string();
}

// The XDG folder named by variable, else fallbackBelowHome below $HOME; empty when neither is an
// absolute folder.
std::string xdgFolder(const std::string& variable, const Environment& env,
                      const char* fallbackBelowHome) {
    // An unset variable is empty, hence not absolute, and falls through to home like a relative
    // one.
    if (fs::path(variable).is_absolute()) {
        return fs::path(variable).lexically_normal().string();
    }
    if (fs::path(env.home).is_absolute()) {
        return joined(env.home, fallbackBelowHome);
    }
    return {};
}

} // namespace

std::string configHome(const Environment& env) {
    return xdgFolder(env.xdgConfigHome, env, ".config");
}

std::string stateHome(const Environment& env) {
    return xdgFolder(env.xdgStateHome, env, ".local/state");
}

std::vector<std::string> bitmapFolders(const std::string& programFolder,
                                       const std::string& dataFolder) {
    // The working folder's entry is the relative "./images": a bitmap found in no folder is
    // named by it in the error message, the same wherever the program was started.
    return {"./images", joined(programFolder, "images"),
            joined(fs::path(programFolder) / dataFolder, "images")};
}

std::vector<std::string> libraryFiles(const std::string& fileName, const std::string& programFolder,
                                      const std::string& libraryFolder) {
    // An absolute libraryFolder drops programFolder here, as the path operator / does.
    return {joined(programFolder, fileName),
            joined(fs::path(programFolder) / libraryFolder, fileName)};
}

std::vector<std::string> helpFolders(const std::string& programFolder,
                                     const std::string& dataFolder) {
    return {"./help", joined(programFolder, "help"),
            joined(fs::path(programFolder) / dataFolder, "help")};
}

// Asks exists about each folder in turn and stops at the first hit. A returned path may therefore
// still name a file that is not there; with no folders it is the bare fileName.
std::string bitmapFile(const std::string& fileName, const std::vector<std::string>& folders,
                       const std::function<bool(const std::string&)>& exists) {
    for (const std::string& folder : folders) {
        std::string path = folder + "/" + fileName;
        if (exists(path)) {
            return path;
        }
    }
    return folders.empty() ? fileName : folders.front() + "/" + fileName;
}

std::string bitmapFileAtRatio(const std::string& path, int ratio) {
    if (ratio == 1) {
        return path;
    }
    const fs::path file(path);
    const std::string name =
        file.stem().string() + "@" + std::to_string(ratio) + "x" + file.extension().string();
    return file.has_parent_path() ? (file.parent_path() / name).string() : name;
}

int bitmapRatioFor(double devicePixelRatio) {
    // A screen at 1.5 gets 1, and one at 3 still gets 2, the largest ratio given.
    return devicePixelRatio >= kSharpBitmapRatio ? kSharpBitmapRatio : 1;
}

std::string settingsFile(const BesideProgram& beside, const Environment& env) {
    // A writable file is enough even in a read-only folder, but a missing file needs a writable
    // folder to be created in.
    if (beside.folderWritable || (beside.fileExists && beside.fileWritable)) {
        return beside.file;
    }
    const std::string folder = configHome(env);
    if (folder.empty()) {
        return beside.file;
    }
    // Just the file name is carried over; an absolute path would replace the configuration folder.
    return joined(fs::path(folder) / kProgramFolder, fs::path(beside.file).filename());
}

std::string traceFile(const std::string& workingFolder, bool workingFolderWritable,
                      const Environment& env) {
    const std::string folder = stateHome(env);
    // The empty check keeps the trace path from turning into one relative to the working folder's
    // "quonstrel".
    if (workingFolderWritable || folder.empty()) {
        return joined(workingFolder, kTraceFileName);
    }
    return joined(fs::path(folder) / kProgramFolder, kTraceFileName);
}

} // namespace places
