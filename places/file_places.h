#pragma once

#include <functional>
#include <string>
#include <vector>

// Where the program finds its bitmaps, keeps its settings and writes its trace. Each rule puts
// the portable place first (the working folder, the program's folder), so a program run from
// its build folder keeps everything beside it, and an installed one falls back to the system's
// data folder and the user's XDG folders. The facts (what exists, what is writable, the
// environment) are gathered by the caller.
namespace places {

// The environment variables the rules read; empty when unset.
struct Environment {
    std::string home;
    std::string xdgConfigHome;
    std::string xdgStateHome;
};

// $XDG_CONFIG_HOME, else $HOME/.config; empty when neither gives an absolute folder. A relative
// XDG variable is ignored, as the XDG rules ask.
std::string configHome(const Environment& env);
// $XDG_STATE_HOME, else $HOME/.local/state; the same rules.
std::string stateHome(const Environment& env);

// The program's own folder below the XDG folders.
inline constexpr const char* kProgramFolder = "quonstrel";

// --- bitmaps ---

// The folders a bitmap is looked for in, in order: "./images" below the working folder,
// "images" beside the program, and dataFolder/images, where dataFolder is the installed data
// folder relative to the program's folder ("../share/quonstrel") or absolute.
std::vector<std::string> bitmapFolders(const std::string& programFolder,
                                       const std::string& dataFolder);

// fileName in the first folder that holds it; when none does, in the first folder, the path an
// error names.
std::string bitmapFile(const std::string& fileName, const std::vector<std::string>& folders,
                       const std::function<bool(const std::string&)>& exists);

// --- bitmaps for denser screens ---

// Besides its own size, each bitmap is drawn at twice it for screens of twice the density.
inline constexpr int kSharpBitmapRatio = 2;

// The bitmap path or name drawn at ratio, named as Qt names such files (which also gives the
// image its ratio when read): "images/IMG_ON.bmp" at 2 is "images/IMG_ON@2x.bmp". At 1, path.
std::string bitmapFileAtRatio(const std::string& path, int ratio);

// The bitmap ratio to read for a screen's device pixel ratio: kSharpBitmapRatio from it up, else
// 1. Between 1 and 2 the 1x bitmap, enlarged pixel by pixel, stays sharp and on the device
// pixels the diagram is drawn on; the 2x one would have to drop rows or be blurred.
int bitmapRatioFor(double devicePixelRatio);

// --- the user guide ---

inline constexpr const char* kUserGuideName = "user-guide.md";

// The folders the user guide is looked for in, in the bitmaps' order: "./help" below the working
// folder, "help" beside the program, and dataFolder/help. bitmapFile finds it in them.
std::vector<std::string> helpFolders(const std::string& programFolder,
                                     const std::string& dataFolder);

// --- libraries loaded when a command needs them ---

// The files a library that only some commands use (the PNG renderer) is looked for in, in
// order: beside the program, then in libraryFolder relative to the program's folder (the
// installed "../lib/quonstrel/plugins") or absolute. Never the working folder nor the loader's
// search path, so what runs is what was installed with the program.
std::vector<std::string> libraryFiles(const std::string& fileName, const std::string& programFolder,
                                      const std::string& libraryFolder);

// --- settings ---

// What the program sees of its settings file beside itself.
struct BesideProgram {
    std::string file; // the executable's path with "cfg" for its last three characters
    bool folderWritable = false;
    bool fileExists = false;
    bool fileWritable = false;
};

// The settings file: beside the program when it can be written there (the folder is writable,
// or the file is there and writable), else the same name in the user's configuration folder.
// With no configuration folder at all, beside the program whatever its state.
std::string settingsFile(const BesideProgram& beside, const Environment& env);

// --- trace ---

inline constexpr const char* kTraceFileName = "Quonstrel.trc";

// The serial trace: in the working folder when it is writable, else in the user's state folder;
// with no state folder, in the working folder whatever its state.
std::string traceFile(const std::string& workingFolder, bool workingFolderWritable,
                      const Environment& env);

} // namespace places
