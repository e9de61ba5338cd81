/*
 * Checks which paths the program looks in for its settings, trace, bitmaps, help and loadable
 * libraries. Environment variables, folder names, write permissions and file existence all go in
 * as plain values or a lambda, so the made-up paths need not exist on the machine that runs the
 * tests. Most tests walk a table of cases, and the trace set in the loop names the row that
 * failed. Results are compared as exact strings, so a stray separator or an unresolved ".." counts
 * as a failure.
 */
#include "places/file_places.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

using namespace places;

namespace {

// The strings are, in order, the home folder, the configuration folder variable and the state
// folder variable. An empty one gives the same result as a variable that is not set.
const Environment kHomeOnly{"/home/ana", "", ""};
const Environment kXdgSet{"/home/ana", "/cfg", "/state"};
// Without a leading "/" both variables count as unset, so the results are those of kHomeOnly.
const Environment kXdgRelative{"/home/ana", "cfg", "state"};
const Environment kXdgTrailing{"/home/ana", "/cfg/", "/state//x/"};
const Environment kNothing{"", "", ""};
// A relative home gives no folder at all, instead of one that would change with the working
// folder.
const Environment kRelativeHome{"ana", "", ""};

TEST(XdgFolders, FromTheVariableElseBelowHomeElseNone) {
    struct Case {
        const char* name;
        Environment env;
        std::string config;
        std::string state;
    };
    // Separators are tidied but not stripped: "/state//x/" becomes "/state/x/", the doubled one
    // merged and the last one kept, and "/cfg/" stays as it is. The last row shows that an
    // absolute variable is enough without a home.
    const Case cases[] = {
        {"home only", kHomeOnly, "/home/ana/.config", "/home/ana/.local/state"},
        {"variables set", kXdgSet, "/cfg", "/state"},
        {"relative variables are ignored", kXdgRelative, "/home/ana/.config",
         "/home/ana/.local/state"},
        {"trailing separators", kXdgTrailing, "/cfg/", "/state/x/"},
        {"nothing set", kNothing, "", ""},
        {"relative home", kRelativeHome, "", ""},
        {"variables without home", {"", "/cfg", "/state"}, "/cfg", "/state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(configHome(c.env), c.config);
        EXPECT_EQ(stateHome(c.env), c.state);
    }
}

TEST(BitmapFolders, WorkingFolderThenBesideTheProgramThenTheDataFolder) {
    // A relative data folder is resolved against the program's folder, not the working folder:
    // "/usr/bin" with "../share/quonstrel" gives "/usr/share/quonstrel". The order of the list
    // matters, because bitmapFile takes the first folder that holds the file.
    EXPECT_EQ(
        bitmapFolders("/usr/bin", "../share/quonstrel"),
        (std::vector<std::string>{"./images", "/usr/bin/images", "/usr/share/quonstrel/images"}));
    // An absolute data folder is used as given, with nothing of the program's folder put before
    // it.
    EXPECT_EQ(bitmapFolders("/opt/q/bin", "/opt/q/data"),
              (std::vector<std::string>{"./images", "/opt/q/bin/images", "/opt/q/data/images"}));
}

TEST(HelpFolders, TheUserGuideIsLookedForWhereTheBitmapsAre) {
    EXPECT_EQ(helpFolders("/usr/bin", "../share/quonstrel"),
              (std::vector<std::string>{"./help", "/usr/bin/help", "/usr/share/quonstrel/help"}));
}

TEST(LibraryFiles, BesideTheProgramThenTheInstalledLibraryFolderNeverTheWorkingFolder) {
    struct Case {
        const char* programFolder;
        const char* libraryFolder;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"/usr/bin",
         "../lib/x86_64-linux-gnu/quonstrel",
         {"/usr/bin/r.so", "/usr/lib/x86_64-linux-gnu/quonstrel/r.so"}},
        {"/opt/q/bin", "/opt/q/plugins", {"/opt/q/bin/r.so", "/opt/q/plugins/r.so"}},
        // A program started by a relative name still looks in its own folder, not in "./".
        {"build/bin", "../lib/quonstrel", {"build/bin/r.so", "build/lib/quonstrel/r.so"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programFolder);
        EXPECT_EQ(libraryFiles("r.so", c.programFolder, c.libraryFolder), c.expected);
    }
}

TEST(BitmapFile, FirstFolderHoldingTheFileElseThePathTriedFirst) {
    const std::vector<std::string> folders = bitmapFolders("/usr/bin", "../share/quonstrel");
    struct Case {
        const char* name;
        // Paths are looked up here as whole strings, so they must be spelled exactly as bitmapFile
        // joins them, with the leading "./" included.
        std::set<std::string> existing;
        std::string expected;
    };
    // The last row still yields a path though no folder has the file, so a returned path is no
    // proof that the file exists.
    const Case cases[] = {
        {"working folder wins",
         {"./images/A.bmp", "/usr/bin/images/A.bmp", "/usr/share/quonstrel/images/A.bmp"},
         "./images/A.bmp"},
        {"beside the program",
         {"/usr/bin/images/A.bmp", "/usr/share/quonstrel/images/A.bmp"},
         "/usr/bin/images/A.bmp"},
        {"installed", {"/usr/share/quonstrel/images/A.bmp"}, "/usr/share/quonstrel/images/A.bmp"},
        // A working folder with an images folder of its own but without this file.
        {"other files only",
         {"./images/B.bmp", "/usr/share/quonstrel/images/A.bmp"},
         "/usr/share/quonstrel/images/A.bmp"},
        {"nowhere", {"./images/B.bmp"}, "./images/A.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto exists = [&](const std::string& path) { return c.existing.contains(path); };
        EXPECT_EQ(bitmapFile("A.bmp", folders, exists), c.expected);
    }
}

TEST(BitmapAtRatio, NamedAsQtNamesThemBesideTheSameBitmap) {
    struct Case {
        std::string path;
        int ratio;
        std::string expected;
    };
    // The mark goes before the last dot of the file name, or at the end when there is none; ratio
    // 1 leaves the path unchanged.
    const Case cases[] = {
        {"IMG_ON.bmp", 2, "IMG_ON@2x.bmp"},
        {"IMG_ON.bmp", 1, "IMG_ON.bmp"},
        {"./images/IMG_ESCALA.bmp", 2, "./images/IMG_ESCALA@2x.bmp"},
        {"/usr/share/quonstrel/images/IMG_ON.bmp", 2, "/usr/share/quonstrel/images/IMG_ON@2x.bmp"},
        // Only the file's own name changes, whatever dots its folders have.
        {"/opt/q.1/images/A.B.bmp", 2, "/opt/q.1/images/A.B@2x.bmp"},
        {"noextension", 2, "noextension@2x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(bitmapFileAtRatio(c.path, c.ratio), c.expected);
    }
}

TEST(BitmapAtRatio, TheSharpBitmapFromTwiceTheDensityUp) {
    // The ratio is cut down, not rounded: 1.99 still gives 1. It also stays between 1 and 2, so
    // 0.5 gives 1 and 3.0 gives 2.
    const std::pair<double, int> cases[] = {{1.0, 1}, {1.25, 1}, {1.5, 1}, {1.99, 1},
                                            {2.0, 2}, {2.5, 2},  {3.0, 2}, {0.5, 1}};
    for (const auto& [deviceRatio, bitmapRatio] : cases) {
        EXPECT_EQ(bitmapRatioFor(deviceRatio), bitmapRatio) << deviceRatio;
    }
}

TEST(SettingsFile, BesideTheProgramWhenWritableThereElseTheConfigFolder) {
    const std::string beside = "/usr/bin/quonstcfg";
    const std::string user = "/home/ana/.config/quonstrel/quonstcfg";
    // The facts beside the program, as folder writable, file there, file writable.
    struct Case {
        const char* name;
        bool folderWritable;
        bool fileExists;
        bool fileWritable;
        Environment env;
        std::string expected;
    };
    // The file beside the program is chosen when either its folder or the file itself is writable.
    // It is also the last resort when the environment offers no configuration folder, even though
    // nothing there can be written.
    const Case cases[] = {
        {"writable folder, no file", true, false, false, kHomeOnly, beside},
        {"writable folder, writable file", true, true, true, kHomeOnly, beside},
        {"writable folder, read-only file", true, true, false, kHomeOnly, beside},
        {"read-only folder, writable file", false, true, true, kHomeOnly, beside},
        {"read-only folder, no file", false, false, false, kHomeOnly, user},
        {"read-only folder, read-only file", false, true, false, kHomeOnly, user},
        {"XDG_CONFIG_HOME set", false, false, false, kXdgSet, "/cfg/quonstrel/quonstcfg"},
        {"XDG_CONFIG_HOME relative", false, false, false, kXdgRelative, user},
        {"no home at all", false, false, false, kNothing, beside},
        {"XDG set, folder writable", true, false, false, kXdgSet, beside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BesideProgram facts;
        // Set by name, the three flags cannot be swapped by a change in the order of the fields.
        facts.file = beside;
        facts.folderWritable = c.folderWritable;
        facts.fileExists = c.fileExists;
        facts.fileWritable = c.fileWritable;
        EXPECT_EQ(settingsFile(facts, c.env), c.expected);
    }
}

TEST(TraceFile, WorkingFolderWhenWritableElseTheStateFolder) {
    struct Case {
        const char* name;
        bool writable;
        Environment env;
        std::string expected;
    };
    // A writable working folder wins even when a state folder is set. With neither available the
    // answer is again the working folder, so the caller gets a path that may still fail to open.
    const Case cases[] = {
        {"writable", true, kXdgSet, "/work/Quonstrel.trc"},
        {"read-only, home only", false, kHomeOnly,
         "/home/ana/.local/state/quonstrel/Quonstrel.trc"},
        {"read-only, XDG_STATE_HOME set", false, kXdgSet, "/state/quonstrel/Quonstrel.trc"},
        {"read-only, XDG_STATE_HOME relative", false, kXdgRelative,
         "/home/ana/.local/state/quonstrel/Quonstrel.trc"},
        {"read-only, nowhere else", false, kNothing, "/work/Quonstrel.trc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(traceFile("/work", c.writable, c.env), c.expected);
    }
}

} // namespace
