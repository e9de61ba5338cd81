#include "settings/ini_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace settings;

namespace {
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

TEST(ConfigFileName, DropsExactlyThreeCharactersAndAppendsCfg) {
    EXPECT_EQ(ConfigFileName("/opt/q/bin/quonstrel"), "/opt/q/bin/quonstcfg");
    EXPECT_EQ(ConfigFileName("C:\\tools\\analyzer.exe"), "C:\\tools\\analyzer.cfg");
    EXPECT_EQ(ConfigFileName("/x/probe.bin"), "/x/probe.cfg");
    EXPECT_EQ(ConfigFileName("ab"), "cfg");
}

TEST(IniFile, ReadingRules) {
    TempDir dir;
    const std::string path = dir.file("q.cfg");
    writeFile(path, "[MainForm]\r\n"
                    "Left=0x1F\r\n"
                    "Top=abc\r\n"
                    "Width=$10\r\n"
                    "Height=-12\r\n"
                    "Zero=0x\r\n"
                    "Big=99999999999\r\n"
                    "Flag=2\r\n"
                    "Off=0\r\n"
                    "Name=3404 \r\n"
                    "[Common Settings]\r\n"
                    "scale=12\r\n");
    const IniFile ini(path);
    struct Case {
        const char* section;
        const char* key;
        std::int32_t fallback;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"MainForm", "Left", 7, 31},      {"MainForm", "Top", 7, 7},
        {"MainForm", "Width", 7, 16},     {"MainForm", "Height", 7, -12},
        {"MainForm", "Zero", 7, 7},       {"MainForm", "Big", 7, 7},
        {"mainform", "LEFT", 7, 31},      {"COMMON SETTINGS", "Scale", 9, 12},
        {"MainForm", "Absent", 365, 365}, {"NoSection", "Left", 358, 358},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.readInteger(c.section, c.key, c.fallback), c.expected)
            << c.section << "/" << c.key;
    }
    EXPECT_TRUE(ini.readBool("MainForm", "Flag", false));
    EXPECT_FALSE(ini.readBool("MainForm", "Off", true));
    EXPECT_TRUE(ini.readBool("MainForm", "Absent", true));
    EXPECT_FALSE(ini.readBool("MainForm", "Top", false)); // "abc" falls back
    EXPECT_EQ(ini.readString("MainForm", "Name", "x"), "3404 ");
    EXPECT_EQ(ini.readString("MainForm", "Nothing", "192.168.  0.  0"), "192.168.  0.  0");

    const IniFile absent(dir.file("none.cfg"));
    EXPECT_EQ(absent.readInteger("MainForm", "Left", 5), 5);
    EXPECT_EQ(absent.readString("Connect", "IP", "d"), "d");
}

TEST(IniFile, StringsAreCutAt2047Characters) {
    TempDir dir;
    IniFile ini(dir.file("q.cfg"));
    ini.writeString("S", "Long", std::string(3000, 'a'));
    ini.writeString("S", "Exact", std::string(2047, 'b'));
    EXPECT_EQ(ini.readString("S", "Long", ""), std::string(2047, 'a'));
    EXPECT_EQ(ini.readString("S", "Exact", ""), std::string(2047, 'b'));
}

TEST(IniFile, WritesRoundTripAndKeepOtherEntries) {
    TempDir dir;
    const std::string path = dir.file("q.cfg");
    writeFile(path, "; note\r\n[MainForm]\r\nLeft=3\r\n\r\n[Other]\r\nKeep=yes\r\n");
    IniFile ini(path);
    ini.writeInteger("mainform", "left", -1);
    ini.writeInteger("MainForm", "Top", 40);
    ini.writeBool("Connect", "COM2", true);
    ini.writeString("Connect", "IP", "192.168.  0.  0");
    EXPECT_EQ(ini.readInteger("MainForm", "Left", 0), -1);
    EXPECT_EQ(ini.readInteger("MainForm", "Top", 0), 40);
    EXPECT_TRUE(ini.readBool("Connect", "COM2", false));
    EXPECT_EQ(ini.readString("Connect", "IP", ""), "192.168.  0.  0");
    EXPECT_EQ(ini.readString("Other", "Keep", ""), "yes");
    const std::string text = readFile(path);
    EXPECT_NE(text.find("; note"), std::string::npos);
    EXPECT_EQ(text.find("Left=3"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(IniFile, ValuesThatReadBackAsWritten) {
    TempDir dir;
    const std::string path = dir.file("q.cfg");
    const struct {
        std::string value;
        bool readsBack;
    } cases[] = {
        {"/home/ana/capturas", true},
        {" blanks at both ends\t", true},
        {"", true},
        {std::string(kMaxStringLength, 'x'), true},
        {std::string(kMaxStringLength + 1, 'x'), false},
        {"/tmp/two\nlines", false},
        {"/tmp/ends-in-cr\r", false},
        // Other readers of the file end a line at a lone CR too.
        {"/tmp/a\rcarriage-return", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.substr(0, 40));
        EXPECT_EQ(readsBackAsWritten(c.value), c.readsBack);
        if (c.readsBack) {
            IniFile ini(path);
            ini.writeString("Common Settings", "LastFolder", c.value);
            EXPECT_EQ(ini.readString("Common Settings", "LastFolder", "?"), c.value);
        }
    }
}

TEST(IniFile, WriteReplacesTheFileWholeAndKeepsItWhenItCannotWrite) {
    TempDir dir;
    const std::string path = dir.file("q.cfg");
    IniFile ini(path);
    ini.writeInteger("MainForm", "Left", 10);
    // The temporary file cannot be made (a folder stands in its place): the write fails with the
    // file's full path and the old file stays as it was.
    const std::string before = readFile(path);
    std::filesystem::create_directory(path + ".tmp");
    try {
        ini.writeInteger("MainForm", "Left", 20);
        ADD_FAILURE() << "the write should have failed";
    } catch (const WriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(ini.readInteger("MainForm", "Left", 0), 10);
}

TEST(IniFile, WriteIntoAMissingFolderFails) {
    TempDir dir;
    IniFile ini(dir.file("no/such/folder/q.cfg"));
    EXPECT_THROW(ini.writeInteger("A", "B", 1), WriteError);
}

// A folder that takes no new files: a file its users may write is rewritten in place, any other
// write fails and leaves the file as it was.
TEST(IniFile, InAFolderThatTakesNoNewFilesOnlyAWritableFileIsWritten) {
    TempDir dir;
    struct Case {
        const char* name;
        bool fileThere;
        std::filesystem::perms filePerms;
        bool written;
    };
    using std::filesystem::perms;
    const Case cases[] = {
        {"writable file", true,
         perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
             perms::others_read | perms::others_write,
         true},
        {"read-only file", true, perms::owner_read | perms::group_read | perms::others_read, false},
        {"no file", false, perms::none, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = dir.path() / std::to_string(n++);
        std::filesystem::create_directory(folder);
        const std::string path = (folder / "q.cfg").string();
        if (c.fileThere) {
            writeFile(path, "[A]\r\nB=1\r\n");
            std::filesystem::permissions(path, c.filePerms);
        }
        std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec |
                                                 perms::group_read | perms::group_exec |
                                                 perms::others_read | perms::others_exec);
        const std::string before = readFile(path);
        {
            Unprivileged asUser;
            if (!asUser.active()) {
                GTEST_SKIP() << asUser.why();
            }
            IniFile ini(path);
            if (c.written) {
                ini.writeInteger("A", "B", 2);
                ini.writeString("A", "C", "x");
                EXPECT_EQ(ini.readInteger("A", "B", 0), 2);
                EXPECT_EQ(readFile(path), "[A]\r\nB=2\r\nC=x\r\n");
                // Shorter than before: nothing of the old text is left at its end.
                ini.writeString("A", "C", "");
                EXPECT_EQ(readFile(path), "[A]\r\nB=2\r\nC=\r\n");
            } else {
                EXPECT_THROW(ini.writeInteger("A", "B", 2), WriteError);
                EXPECT_EQ(readFile(path), before);
            }
        }
        std::filesystem::permissions(folder, perms::owner_all);
    }
}
