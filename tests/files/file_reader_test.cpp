/*
 * Checks the three outcomes of reading a whole file: its exact bytes, an empty optional when
 * nothing is there, and a ReadError when something is there but cannot be read. Real files in a
 * temporary folder and one system table serve as input.
 */
#include "files/file_reader.h"
#include "tests/support/no_read_override.h"
#include "tests/support/plain_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ReadWholeFile, GivesEveryByteOrNoneForAFileThatIsNotThere) {
    TempDir dir;
    // The explicit length 5 keeps the bytes after the embedded zero, which would otherwise end the
    // string.
    const std::string bytes = std::string("a\0b\r\n", 5) + std::string(20000, '\xff');
    putPlainFile(dir.file("f"), bytes);
    putPlainFile(dir.file("empty"), "");
    EXPECT_EQ(files::readWholeFile(dir.file("f")), bytes);
    // An empty file gives an empty string, distinct from the nullopt of a missing one.
    EXPECT_EQ(files::readWholeFile(dir.file("empty")), std::string());
    EXPECT_EQ(files::readWholeFile(dir.file("missing")), std::nullopt);
    // A name below a file is not there either.
    EXPECT_EQ(files::readWholeFile(dir.file("f/below")), std::nullopt);
    // The system's tables tell no size ahead; they are read to their end all the same.
    const std::optional<std::string> status = files::readWholeFile("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    // The leading newline ties the match to the start of a line, so "PPid:" does not count.
    EXPECT_NE(status->find("\nPid:"), std::string::npos);
}

TEST(ReadWholeFile, AFileThatCannotBeReadIsNamedWithTheSystemsReason) {
    TempDir dir;
    fs::create_directory(dir.path() / "folder");
    const std::string closed = dir.file("closed");
    putPlainFile(closed, "secret");
    fs::permissions(closed, fs::perms::none);
    struct Case {
        std::string path;
        std::string reason;
        bool needsNoReadOverride;
    };
    // The folder comes first because a skip leaves the whole test: it is checked even where root's
    // override cannot be dropped.
    const Case cases[] = {
        {dir.file("folder"), "Is a directory", false},
        {closed, "Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WithoutReadOverride noOverride;
        if (c.needsNoReadOverride && !noOverride.dropped()) {
            GTEST_SKIP() << "cannot give up root's power to read any file";
        }
        try {
            files::readWholeFile(c.path);
            // Reached only when nothing was thrown; an exception of another type is not caught
            // here and fails the test.
            ADD_FAILURE() << "read";
        } catch (const files::ReadError& e) {
            EXPECT_EQ(e.path(), c.path);
            EXPECT_EQ(e.reason(), c.reason);
            EXPECT_EQ(std::string(e.what()), "cannot read " + c.path + ": " + c.reason);
        }
    }
}

} // namespace
