#include "files/file_writer.h"
#include "tests/support/plain_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tiny_file_system.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The names in a folder, so a test sees that no temporary file was left behind.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A character device of the test's own, as /dev has it ("null" or "full"), so that no test
// writes to the system's; the system's own where devices cannot be made (without root).
std::string deviceNode(const fs::path& folder, const std::string& name) {
    std::string path = (folder / name).string();
    const unsigned minor = name == "null" ? 3 : 7;
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0) {
        return path;
    }
    return "/dev/" + name;
}

// The reason and the file a failed write names.
struct Failure {
    std::string path;
    std::string reason;
};

Failure failureOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const files::WriteError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot write " + e.path() + ": " + e.reason());
        return {e.path(), e.reason()};
    }
    ADD_FAILURE() << "the write did not fail";
    return {};
}

TEST(FileWriter, RegularFilesAreReplacedWholeKeepingTheirPermissions) {
    TempDir dir;
    const std::string path = dir.file("report.txt");
    files::writeFile(path, "first\n");
    EXPECT_EQ(plainFileBytes(path), "first\n");

    ::chmod(path.c_str(), 0640);
    files::writeFile(path, "second, longer\n");
    EXPECT_EQ(plainFileBytes(path), "second, longer\n");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    files::writeFile(path, "");
    EXPECT_EQ(plainFileBytes(path), "");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"report.txt"});
}

TEST(FileWriter, ThroughASymbolicLinkTheTargetIsReplacedAndTheLinkStays) {
    TempDir dir;
    fs::create_directory(dir.path() / "real");
    fs::create_directory(dir.path() / "links");
    putPlainFile(dir.file("real/settings"), "old");
    // Relative links resolve from the link's own folder, and may chain.
    fs::create_symlink("../real/settings", dir.path() / "links" / "first");
    fs::create_symlink("first", dir.path() / "links" / "second");
    fs::create_symlink("../real/not-yet", dir.path() / "links" / "dangling");

    files::writeFile(dir.file("links/second"), "new");
    EXPECT_EQ(plainFileBytes(dir.file("real/settings")), "new");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "links" / "first"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "links" / "second"));

    files::writeFile(dir.file("links/dangling"), "made");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "links" / "dangling"));
    EXPECT_EQ(plainFileBytes(dir.file("real/not-yet")), "made");
    EXPECT_EQ(entries(dir.path() / "real"), (std::vector<std::string>{"not-yet", "settings"}));

    fs::create_symlink("loop", dir.path() / "loop");
    EXPECT_EQ(failureOf([&] { files::writeFile(dir.file("loop"), "x"); }).reason,
              files::systemReason(ELOOP));
}

TEST(FileWriter, DevicesAreWrittenInPlaceDirectlyOrThroughALink) {
    TempDir dir;
    fs::create_directory(dir.path() / "dev");
    const std::string null = deviceNode(dir.path() / "dev", "null");
    fs::create_symlink(null, dir.path() / "null");
    files::writeFile(null, "discarded");
    files::writeFile(dir.file("null"), "discarded");
    EXPECT_TRUE(fs::is_character_file(null));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "null"));

    // A device that fails the write is told with the system's reason; nothing stands in its
    // place afterwards.
    const std::string full = deviceNode(dir.path() / "dev", "full");
    fs::create_symlink(full, dir.path() / "full");
    for (const std::string& path : {full, dir.file("full")}) {
        const Failure failure = failureOf([&] { files::writeFile(path, "x"); });
        EXPECT_EQ(failure.path, path);
        EXPECT_EQ(failure.reason, "No space left on device");
    }
    EXPECT_TRUE(fs::is_character_file(full));
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"dev", "full", "null"}));
}

TEST(FileWriter, AFifoIsWrittenInPlaceForItsReader) {
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = plainFileBytes(fifo); });
    const std::string text(100000, 'q'); // more than a pipe holds at once
    files::writeFile(fifo, text);
    reader.join();
    EXPECT_EQ(received, text);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(FileWriter, WhatCannotBeWrittenIsNamedWithTheSystemsReason) {
    TempDir dir;
    fs::create_directory(dir.path() / "folder");
    struct Case {
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases{
        {dir.file("missing/report.txt"), "No such file or directory"},
        {dir.file("folder"), "Is a directory"},
        {dir.file("folder/"), "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Failure failure = failureOf([&] { files::writeFile(c.path, "x"); });
        EXPECT_EQ(failure.path, c.path);
        EXPECT_EQ(failure.reason, c.reason);
    }
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));
}

TEST(FileWriter, OnAFullFileSystemTheOldFileStaysWhole) {
    TinyFileSystem disk;
    SKIP_WITHOUT_TINY_FILE_SYSTEM(disk);
    const std::string path = disk.file("report.txt");
    const std::string old(5000, 'o');
    files::writeFile(path, old);
    disk.fill();
    // More than a page, and less: neither may leave a cut file behind.
    for (const std::size_t size : {std::size_t{1}, std::size_t{100000}}) {
        const Failure failure = failureOf([&] { files::writeFile(path, std::string(size, 'n')); });
        EXPECT_EQ(failure.path, path);
        EXPECT_EQ(failure.reason, "No space left on device");
        EXPECT_EQ(plainFileBytes(path), old);
        EXPECT_EQ(entries(disk.path()), (std::vector<std::string>{".filler", "report.txt"}));
    }
}

TEST(FileWriter, SeveralOutputsAreWrittenAllOrNone) {
    TempDir dir;
    const std::string report = dir.file("report.txt");
    const std::string png = dir.file("d.png");
    putPlainFile(report, "old report");
    TempDir devices;
    const std::string full = deviceNode(devices.path(), "full");

    // The device fails after the report's temporary was written: the report is not replaced.
    const Failure failure = failureOf([&] {
        files::writeFiles({{report, "new report"}, {full, "bytes"}, {png, "png"}});
    });
    EXPECT_EQ(failure.path, full);
    EXPECT_EQ(plainFileBytes(report), "old report");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"report.txt"});

    // A descriptor output is written in place, named as given.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    files::writeFiles({{report, "new report"}, {"standard output", "printed", pipeEnds[1]}});
    ::close(pipeEnds[1]);
    char buffer[32] = {};
    EXPECT_EQ(::read(pipeEnds[0], buffer, sizeof buffer), 7);
    ::close(pipeEnds[0]);
    EXPECT_EQ(std::string(buffer), "printed");
    EXPECT_EQ(plainFileBytes(report), "new report");

    const int fullOutput = ::open(full.c_str(), O_WRONLY);
    ASSERT_GE(fullOutput, 0);
    const Failure printed = failureOf([&] {
        files::writeFiles({{png, "png"}, {"standard output", "text", fullOutput}});
    });
    ::close(fullOutput);
    EXPECT_EQ(printed.path, "standard output");
    EXPECT_EQ(printed.reason, "No space left on device");
    EXPECT_FALSE(fs::exists(png));
}

} // namespace

namespace {

// A folder below base whose path is length characters long, made of long names.
fs::path folderOfLength(const fs::path& base, std::size_t length) {
    fs::path folder = base;
    while (folder.string().size() < length) {
        const std::size_t left = length - folder.string().size() - 1; // one for the slash
        // Each name at most 200 bytes, and never a last one too short to be a name.
        const std::size_t name = left > 400 ? 200 : left > 200 ? left / 2 : left;
        folder /= std::string(name, 'd');
    }
    fs::create_directories(folder);
    return folder;
}

} // namespace

// Any name the system takes is one the writer can write: a file name of 250 or 255 bytes (the
// longest), and a path of 4095 characters (the longest, its end included) with a long or a
// one-letter last name.
TEST(FileWriter, TheLongestNamesTheSystemTakesAreWrittenAndReplaced) {
    TempDir dir;
    const long pathMax = ::pathconf(dir.path().c_str(), _PC_PATH_MAX);
    const long nameMax = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    ASSERT_EQ(nameMax, 255);
    ASSERT_EQ(pathMax, 4096);
    const std::size_t longestPath = static_cast<std::size_t>(pathMax) - 1;
    struct Case {
        const char* name;
        fs::path folder;
        std::size_t nameLength;
    };
    const Case cases[] = {
        {"a 250-byte name", dir.path(), 250},
        {"a 255-byte name", dir.path(), 255},
        {"the longest path, a long last name", folderOfLength(dir.path() / "a", longestPath - 201),
         200},
        {"the longest path, a one-letter last name",
         folderOfLength(dir.path() / "b", longestPath - 2), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (c.folder / std::string(c.nameLength, 'n')).string();
        if (c.folder != dir.path()) {
            ASSERT_EQ(path.size(), longestPath);
        }
        files::writeFile(path, "first");
        EXPECT_EQ(plainFileBytes(path), "first");
        ::chmod(path.c_str(), 0640);
        files::writeFiles({{path, "second"}});
        EXPECT_EQ(plainFileBytes(path), "second");
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0640u); // replaced, its permissions kept
        // Nothing beside it: no temporary left behind.
        const std::vector<std::string> names = entries(c.folder);
        EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                [](const std::string& n) { return n.front() == '.'; }),
                  0);
        fs::remove(path);
    }
    // One past the longest is the system's own refusal, named as such.
    const Failure tooLong =
        failureOf([&] { files::writeFile(dir.file(std::string(256, 'n')), "x"); });
    EXPECT_EQ(tooLong.reason, "File name too long");
}

namespace {

// A file rewritten where it is ends holding exactly the new bytes, whether they are longer or
// shorter than the old ones, and through a symbolic link the file it leads to is rewritten.
TEST(RewriteInPlace, LeavesExactlyTheNewBytesInTheSameFile) {
    TempDir dir;
    const std::string path = dir.file("settings");
    putPlainFile(path, "[A]\r\nB=1\r\n");
    fs::create_symlink("settings", dir.path() / "link");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    for (const std::string& bytes : {std::string("[A]\r\nB=2\r\nC=x\r\n"), std::string("[A]"),
                                     std::string(), std::string(70000, 'n')}) {
        files::rewriteInPlace(dir.file("link"), bytes);
        EXPECT_EQ(plainFileBytes(path), bytes);
    }
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino); // the same file, not a replacement
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link"));
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"link", "settings"}));
}

TEST(RewriteInPlace, AWriteThatFailsIsReportedAndNoFileIsMade) {
    TempDir dir;
    const std::string full = deviceNode(dir.path(), "full");
    const Failure failed = failureOf([&] { files::rewriteInPlace(full, "[A]\r\nB=1\r\n"); });
    EXPECT_EQ(failed.path, full);
    EXPECT_EQ(failed.reason, "No space left on device");

    const Failure missing = failureOf([&] { files::rewriteInPlace(dir.file("missing"), "x"); });
    EXPECT_EQ(missing.reason, "No such file or directory");
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

// The room for longer content is taken before any byte is written over, so a full file system
// leaves the old file as it was; shorter content needs no new room and is written.
TEST(RewriteInPlace, OnAFullFileSystemLongerContentLeavesTheOldFileWhole) {
    TinyFileSystem disk;
    SKIP_WITHOUT_TINY_FILE_SYSTEM(disk);
    const std::string path = disk.file("settings");
    const std::string old(5000, 'o');
    putPlainFile(path, old);
    disk.fill();
    const Failure failure =
        failureOf([&] { files::rewriteInPlace(path, std::string(100000, 'n')); });
    EXPECT_EQ(failure.reason, "No space left on device");
    EXPECT_EQ(plainFileBytes(path), old);

    files::rewriteInPlace(path, "short");
    EXPECT_EQ(plainFileBytes(path), "short");
}

// A writable file in a folder that takes no new files is rewritten in place; what fails there
// is what is reported, and any other file is left alone with the temporary's reason.
TEST(WriteFileOrRewriteInPlace, InAClosedFolderOnlyAWritableFileIsRewritten) {
    TinyFileSystem disk;
    SKIP_WITHOUT_TINY_FILE_SYSTEM(disk);
    const std::string writable = disk.file("writable");
    const std::string readOnly = disk.file("read-only");
    putPlainFile(writable, "old");
    putPlainFile(readOnly, "kept");
    ::chmod(writable.c_str(), 0666);
    ::chmod(readOnly.c_str(), 0444);
    disk.fill();
    ::chmod(disk.path().c_str(), 0555);
    {
        Unprivileged asUser;
        if (!asUser.active()) {
            GTEST_SKIP() << asUser.why();
        }
        files::writeFileOrRewriteInPlace(writable, "new");
        EXPECT_EQ(plainFileBytes(writable), "new");
        // The folder is full as well: the rewrite's own failure is the one reported.
        EXPECT_EQ(failureOf([&] {
                      files::writeFileOrRewriteInPlace(writable, std::string(100000, 'n'));
                  }).reason,
                  "No space left on device");
        EXPECT_EQ(plainFileBytes(writable), "new");
        EXPECT_EQ(failureOf([&] { files::writeFileOrRewriteInPlace(readOnly, "x"); }).reason,
                  "Permission denied");
        EXPECT_EQ(
            failureOf([&] { files::writeFileOrRewriteInPlace(disk.file("new"), "x"); }).reason,
            "Permission denied");
    }
    EXPECT_EQ(plainFileBytes(readOnly), "kept");
    EXPECT_EQ(entries(disk.path()), (std::vector<std::string>{".filler", "read-only", "writable"}));
}

} // namespace
