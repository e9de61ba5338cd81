/*
 * Checks the settings file from both sides: what IniFile reads back and which bytes it leaves on
 * disk. The tests write the starting file with plain helpers and compare it with plain reads, so
 * an error in IniFile cannot hide itself. Reads fall back to the caller's default, while a write
 * that cannot be done throws WriteError, except after a failed read, when writes are silently
 * dropped to protect the stored settings. Several tests need a small disk or reduced rights and
 * skip themselves where these cannot be had.
 */
#include "settings/ini_file.h"
#include "tests/support/no_read_override.h"
#include "tests/support/plain_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tiny_file_system.h"
#include "tests/support/unprivileged.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace settings;

// The last three characters go whatever they are, with no search for a dot: "quonstrel" becomes
// "quonst" plus "cfg". A name shorter than three leaves just "cfg".
TEST(ConfigFileName, DropsExactlyThreeCharactersAndAppendsCfg) {
    EXPECT_EQ(configFileName("/opt/q/bin/quonstrel"), "/opt/q/bin/quonstcfg");
    EXPECT_EQ(configFileName("C:\\tools\\analyzer.exe"), "C:\\tools\\analyzer.cfg");
    EXPECT_EQ(configFileName("/x/probe.bin"), "/x/probe.cfg");
    EXPECT_EQ(configFileName("ab"), "cfg");
}

TEST(IniFile, ReadingRules) {
    TempDir dir;
    const std::string path = dir.file("q.cfg");
    // The lines end in CRLF, and the CR must not reach a value: Name keeps its trailing blank and
    // nothing more.
    putPlainFile(path, "[MainForm]\r\n"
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
    // Both 0x1F (31) and $10 (16) are hexadecimal. Text that is no number, a 0x without digits and
    // a value past 32 bits give the fallback, not a partial or wrapped number. Section and key
    // match in any case. The fallbacks differ from the stored values, so a lookup that fails by
    // mistake shows up.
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
    // Any non-zero number is true, so 2 counts as well as 1.
    EXPECT_TRUE(ini.readBool("MainForm", "Flag", false));
    EXPECT_FALSE(ini.readBool("MainForm", "Off", true));
    EXPECT_TRUE(ini.readBool("MainForm", "Absent", true));
    EXPECT_FALSE(ini.readBool("MainForm", "Top", false)); // "abc" falls back
    EXPECT_EQ(ini.readString("MainForm", "Name", "x"), "3404 ");
    EXPECT_EQ(ini.readString("MainForm", "Nothing", "192.168.  0.  0"), "192.168.  0.  0");

    // A file that does not exist is no error for a reader: it acts like an empty one.
    const IniFile absent(dir.file("none.cfg"));
    EXPECT_EQ(absent.readInteger("MainForm", "Left", 5), 5);
    EXPECT_EQ(absent.readString("Connect", "IP", "d"), "d");
}

TEST(IniFile, StringsAreCutAt2047Characters) {
    TempDir dir;
    IniFile ini(dir.file("q.cfg"));
    // 3000 characters go in and the first 2047 come out, without an error. The value of exactly
    // 2047 shows that the bound itself is still kept whole.
    ini.writeString("S", "Long", std::string(3000, 'a'));
    ini.writeString("S", "Exact", std::string(2047, 'b'));
    EXPECT_EQ(ini.readString("S", "Long", ""), std::string(2047, 'a'));
    EXPECT_EQ(ini.readString("S", "Exact", ""), std::string(2047, 'b'));
}

TEST(IniFile, WritesRoundTripAndKeepOtherEntries) {
    TempDir dir;
    const std::string path = dir.file("q.cfg");
    putPlainFile(path, "; note\r\n[MainForm]\r\nLeft=3\r\n\r\n[Other]\r\nKeep=yes\r\n");
    IniFile ini(path);
    // The other spelling must find the existing Left entry and replace it. Were it added as a
    // second entry, the old "Left=3" would still be in the file, which the search further down
    // rules out.
    ini.writeInteger("mainform", "left", -1);
    ini.writeInteger("MainForm", "Top", 40);
    // There is no [Connect] section yet, so this write has to create it.
    ini.writeBool("Connect", "COM2", true);
    ini.writeString("Connect", "IP", "192.168.  0.  0");
    EXPECT_EQ(ini.readInteger("MainForm", "Left", 0), -1);
    EXPECT_EQ(ini.readInteger("MainForm", "Top", 0), 40);
    EXPECT_TRUE(ini.readBool("Connect", "COM2", false));
    EXPECT_EQ(ini.readString("Connect", "IP", ""), "192.168.  0.  0");
    EXPECT_EQ(ini.readString("Other", "Keep", ""), "yes");
    const std::string text = plainFileBytes(path);
    // The comment line holds no entry, yet it must survive the rewriting of the file.
    EXPECT_NE(text.find("; note"), std::string::npos);
    EXPECT_EQ(text.find("Left=3"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// Ties the prediction of readsBackAsWritten to real behaviour: a value it accepts is also written
// and read again.
TEST(IniFile, ValuesThatReadBackAsWritten) {
    TempDir dir;
    const std::string path = dir.file("q.cfg");
    // Blanks at the ends and an empty value survive. The length limit is inclusive. Line breaks
    // are refused because the file holds one entry per line, and a CR at the end would run into
    // the CRLF that closes the line.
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
            // The default "?" tells a stored empty value from an entry that is not there.
            EXPECT_EQ(ini.readString("Common Settings", "LastFolder", "?"), c.value);
        }
    }
}

TEST(IniFile, AWriteThatFailsKeepsTheOldFileAndNamesItWithTheReason) {
    // A real file system with little room, so the write fails in the system itself and the reason
    // in the message is the system's own.
    TinyFileSystem disk;
    SKIP_WITHOUT_TINY_FILE_SYSTEM(disk);
    const std::string path = disk.file("q.cfg");
    IniFile ini(path);
    ini.writeInteger("MainForm", "Left", 10);
    // Taken before the disk is filled, as the exact bytes the failed write must leave.
    const std::string before = plainFileBytes(path);
    disk.fill();
    try {
        // The value is long so that it cannot squeeze into space the old file already occupies.
        ini.writeString("MainForm", "Left", std::string(5000, '2'));
        // Reached only if nothing was thrown; without it a write that wrongly succeeds would pass
        // this block unnoticed.
        ADD_FAILURE() << "the write should have failed";
    } catch (const WriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + path + ": No space left on device");
    }
    EXPECT_EQ(plainFileBytes(path), before);
    // The object must not answer with the value it failed to store: it still reads 10, like the
    // file.
    EXPECT_EQ(ini.readInteger("MainForm", "Left", 0), 10);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.path()),
                            std::filesystem::directory_iterator()),
              2); // the file and the filler: no temporary left
}

TEST(IniFile, WriteIntoAMissingFolderFails) {
    TempDir dir;
    const std::string path = dir.file("no/such/folder/q.cfg");
    // Opening a path in a missing folder is allowed; the error comes with the first write, which
    // does not create the folders.
    IniFile ini(path);
    try {
        ini.writeInteger("A", "B", 1);
        ADD_FAILURE() << "the write should have failed";
    } catch (const WriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + path + ": No such file or directory");
    }
}

TEST(IniFile, ThroughASymbolicLinkTheFileItLeadsToIsWritten) {
    TempDir dir;
    putPlainFile(dir.file("real.cfg"), "[Probe]\r\nDevice=/dev/ttyUSB0\r\n");
    // The target is relative, so it is resolved from the link's own folder and not from the
    // working directory.
    std::filesystem::create_symlink("real.cfg", dir.path() / "q.cfg");
    IniFile ini(dir.file("q.cfg"));
    ini.writeInteger("MainForm", "Left", 4);
    // Putting a new file in place of the link would leave real.cfg with its old text and turn
    // q.cfg into a plain file. The link must stay and its target must change.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "q.cfg"));
    EXPECT_EQ(plainFileBytes(dir.file("real.cfg")),
              "[Probe]\r\nDevice=/dev/ttyUSB0\r\n\r\n[MainForm]\r\nLeft=4\r\n");
}

// A refused entry has to fail before the disk is touched. unstorableReason gives the cause, and
// writeString throws it behind the usual "Unable to write to" prefix, so both are compared with
// the same text.
TEST(IniFile, EntriesThatWouldNotReadBackAreRefusedAndTheFileKept) {
    TempDir dir;
    const std::string path = dir.file("q.cfg");
    putPlainFile(path, "[EditDataForm]\r\nxIni=0\r\n");
    IniFile ini(path);
    struct Case {
        std::string section, key, value, reason;
    };
    // A typed trim entry with a line break would add a key of its own choosing.
    const std::vector<Case> refused{
        {"EditDataForm", "xIni", "1\n[Probe]\nDevice=/dev/evil",
         "the value of [EditDataForm] xIni holds a line break"},
        {"EditDataForm", "xIni", "1\r", "the value of [EditDataForm] xIni holds a line break"},
        {"Edit\nData", "xIni", "1", "the name [Edit\nData] xIni holds a line break"},
        {"EditDataForm", " xIni", "1", "the name [EditDataForm]  xIni begins or ends with a blank"},
        {"EditDataForm ", "xIni", "1", "the name [EditDataForm ] xIni begins or ends with a blank"},
        {"EditDataForm", "x=Ini", "1", "the key x=Ini holds \"=\" or begins with \"[\""},
        {"EditDataForm", "[x", "]", "the key [x holds \"=\" or begins with \"[\""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.section + "/" + c.key + "=" + c.value);
        EXPECT_EQ(unstorableReason(c.section, c.key, c.value), c.reason);
        try {
            ini.writeString(c.section, c.key, c.value);
            ADD_FAILURE() << "written";
        } catch (const WriteError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + path + ": " + c.reason);
        }
        // Compared after every case, so an entry that slipped in is blamed on the row that wrote
        // it.
        EXPECT_EQ(plainFileBytes(path), "[EditDataForm]\r\nxIni=0\r\n");
    }
    // Values keep their blanks, "=" and brackets; they read back as written.
    for (const std::string value : {" 12,5 ", "a=b", "[x]", ""}) {
        ini.writeString("EditDataForm", "xFin", value);
        EXPECT_EQ(ini.readString("EditDataForm", "xFin", "default"), value);
    }
}

// If an unreadable file were taken for an empty one, the program would run on defaults and its
// next write would replace all stored settings with them. So after a failed read this object drops
// its writes, without throwing.
TEST(IniFile, AFileThatCannotBeReadIsNeverWrittenOver) {
    TempDir dir;
    const std::string path = dir.file("q.cfg");
    const std::string stored = "[Probe]\r\nDevice=/dev/ttyUSB0\r\n[MainForm]\r\nLeft=40\r\n";
    putPlainFile(path, stored);
    std::filesystem::permissions(path, std::filesystem::perms::none);
    IniFile ini(path);
    {
        // Root can read a file whatever its mode, so that power is given up inside this block.
        // Without it the reads would succeed and the test would prove nothing.
        WithoutReadOverride noOverride;
        if (!noOverride.dropped()) {
            GTEST_SKIP() << "cannot give up root's power to read any file";
        }
        EXPECT_EQ(ini.checkReadable(), "Permission denied");
        // The fallback 7 comes back and not the stored 40, so the file was really not read.
        EXPECT_EQ(ini.readInteger("MainForm", "Left", 7), 7);
        EXPECT_EQ(ini.readString("Probe", "Device", "none"), "none");
        ini.writeInteger("MainForm", "Left", 0);
        ini.writeString("Probe", "Device", "");
    }
    // Readable again, it is still left alone for the rest of the run.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    // The failure belongs to the object: it keeps the reason and goes on ignoring writes, although
    // the file could now be read.
    ini.writeInteger("MainForm", "Top", 1);
    EXPECT_EQ(ini.readFailure(), "Permission denied");
    EXPECT_EQ(plainFileBytes(path), stored);
    // A new object starts without that failure and finds the stored 40, untouched by the writes
    // above.
    EXPECT_EQ(IniFile(path).readInteger("MainForm", "Left", 7), 40);

    // A folder where the file should be cannot be read either.
    std::filesystem::create_directory(dir.path() / "folder.cfg");
    EXPECT_EQ(IniFile(dir.file("folder.cfg")).checkReadable(), "Is a directory");
    // A missing file gives an empty reason: it is not a failure, so a first run can still create
    // it.
    EXPECT_EQ(IniFile(dir.file("absent.cfg")).checkReadable(), "");
}

// The lines are kept between reads only while the file stays as it was: another program's change
// is seen at the next read, whether it rewrote the file in place with the same size, replaced it,
// removed it or took away the right to read it.
TEST(IniFile, AChangeByAnotherProgramIsSeenAtTheNextRead) {
    TempDir dir;
    const std::string path = dir.file("q.cfg");
    putPlainFile(path, "[Probe]\r\nDevice=/dev/ttyS0\r\n");
    IniFile ini(path);
    // This read fills the kept lines; without it there would be nothing stale to detect later.
    ASSERT_EQ(ini.readString("Probe", "Device", ""), "/dev/ttyS0");

    struct Change {
        const char* name;
        void (*apply)(const std::string& path);
        std::string expected;
    };
    // The changes build on each other, so their order matters: the file is removed before it is
    // written again. Neighbouring rows expect different values, so lines kept too long would show.
    const Change changes[] = {
        {"rewritten in place, same size",
         [](const std::string& p) {
             // Opening for both input and output keeps the old contents, where output alone would
             // empty the file. "S1" then lands on "S0", so the size is no clue. The stream closes
             // at the end of the lambda, before the next read.
             std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(std::string("[Probe]\r\nDevice=/dev/tty").size());
             file << "S1";
         },
         "/dev/ttyS1"},
        {"replaced",
         [](const std::string& p) {
             // Renaming puts a different file under the same path, at once and in full.
             putPlainFile(p + ".new", "[Probe]\r\nDevice=/dev/ttyUSB0\r\n");
             std::filesystem::rename(p + ".new", p);
         },
         "/dev/ttyUSB0"},
        {"removed", [](const std::string& p) { std::filesystem::remove(p); }, "none"},
        {"written again", [](const std::string& p) { putPlainFile(p, "[Probe]\r\nDevice=x\r\n"); },
         "x"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(path);
        EXPECT_EQ(ini.readString("Probe", "Device", "none"), change.expected);
        // Read again unchanged, the kept lines give the same.
        EXPECT_EQ(ini.readString("Probe", "Device", "none"), change.expected);
    }

    // Its own write is seen too.
    ini.writeString("Probe", "Device", "/dev/ttyACM0");
    EXPECT_EQ(ini.readString("Probe", "Device", "none"), "/dev/ttyACM0");

    // The text stays the same and only the right to read it goes. The kept lines must not be
    // served then, so the default "none" is expected.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    WithoutReadOverride noOverride;
    if (!noOverride.dropped()) {
        GTEST_SKIP() << "cannot give up root's power to read any file";
    }
    EXPECT_EQ(ini.checkReadable(), "Permission denied");
    EXPECT_EQ(ini.readString("Probe", "Device", "none"), "none");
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
    // The writable row grants writing to everybody, because the test acts as another user than the
    // file's owner. The read-only row shows that a file's own mode is respected, and the last that
    // none can be created.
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
        // A folder of its own for each case, so the rights set for one do not affect the next.
        const std::filesystem::path folder = dir.path() / std::to_string(n++);
        std::filesystem::create_directory(folder);
        const std::string path = (folder / "q.cfg").string();
        if (c.fileThere) {
            putPlainFile(path, "[A]\r\nB=1\r\n");
            std::filesystem::permissions(path, c.filePerms);
        }
        // Read and enter, but no writing, so no temporary file can be made beside the target. This
        // comes after the file is put there.
        std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec |
                                                 perms::group_read | perms::group_exec |
                                                 perms::others_read | perms::others_exec);
        const std::string before = plainFileBytes(path);
        {
            // Root would pass over these rights, so the writes run as an ordinary user until this
            // block ends.
            Unprivileged asUser;
            if (!asUser.active()) {
                GTEST_SKIP() << asUser.why();
            }
            IniFile ini(path);
            if (c.written) {
                ini.writeInteger("A", "B", 2);
                ini.writeString("A", "C", "x");
                EXPECT_EQ(ini.readInteger("A", "B", 0), 2);
                EXPECT_EQ(plainFileBytes(path), "[A]\r\nB=2\r\nC=x\r\n");
                // Shorter than before: nothing of the old text is left at its end.
                ini.writeString("A", "C", "");
                EXPECT_EQ(plainFileBytes(path), "[A]\r\nB=2\r\nC=\r\n");
            } else {
                // Here a failed write must be reported, unlike after a failed read, where it is
                // dropped.
                EXPECT_THROW(ini.writeInteger("A", "B", 2), WriteError);
                EXPECT_EQ(plainFileBytes(path), before);
            }
        }
        // Removing a file needs the right to write in its folder, so it is given back for the
        // clean-up of the temporary folder.
        std::filesystem::permissions(folder, perms::owner_all);
    }
}
