// The checked writer where others meddle and signals come: a link at a name the program owns,
// a rename the folder refuses, an interruption before the renames, and temporaries that dead
// processes left behind.
#include "files/file_writer.h"
#include "files/interruption.h"
#include "files/spool.h"
#include "files/stale_temporaries.h"
#include "tests/support/plain_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The reason a write failed with; empty when it did not fail.
std::string reasonOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const files::WriteError& e) {
        return e.reason();
    }
    return {};
}

// A process number that no process has any more: a child's, once it has been waited for.
pid_t deadProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

// What a pipe holds once its writing end is closed.
std::string drained(int pipeEnds[2]) {
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    return text;
}

TEST(OwnFile, ALinkAtItsNameIsRefusedAndWhereItLeadsIsLeftAlone) {
    TempDir dir;
    putPlainFile(dir.file("golden.qcap"), "golden");
    fs::create_symlink(dir.file("golden.qcap"), dir.path() / "Quonstrel.trc");
    fs::create_symlink(dir.file("not-yet"), dir.path() / "dangling.trc");
    for (const char* name : {"Quonstrel.trc", "dangling.trc"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(reasonOf([&] { files::writeOwnFile(dir.file(name), "Transmit: X"); }),
                  files::kLinkRefused);
        EXPECT_TRUE(fs::is_symlink(dir.path() / name));
    }
    EXPECT_EQ(plainFileBytes(dir.file("golden.qcap")), "golden");
    EXPECT_FALSE(fs::exists(dir.path() / "not-yet"));
    EXPECT_EQ(entries(dir.path()),
              (std::vector<std::string>{"Quonstrel.trc", "dangling.trc", "golden.qcap"}));

    // A plain file at the name is replaced as writeFile replaces it.
    putPlainFile(dir.file("own.trc"), "old");
    files::writeOwnFile(dir.file("own.trc"), "new");
    EXPECT_EQ(plainFileBytes(dir.file("own.trc")), "new");
}

// A document that lists the files is printed only once they are in place: a rename the folder
// refuses (another user's file in a sticky folder) prints nothing of it.
TEST(AfterFiles, ADocumentIsWrittenOnlyOnceTheFilesAreInPlace) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to own the file that another user may not replace";
    }
    TempDir dir;
    const fs::path shared = dir.path() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
    const std::string taken = (shared / "taken.qcap").string();
    putPlainFile(taken, "root's");
    ::chmod(taken.c_str(), 0666);
    for (const bool afterFiles : {true, false}) {
        SCOPED_TRACE(afterFiles);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        files::Output document{"standard output", "{\"files\": [\"taken.qcap\"]}\n", pipeEnds[1]};
        document.afterFiles = afterFiles;
        std::string reason;
        {
            const Unprivileged asUser;
            if (!asUser.active()) {
                ::close(pipeEnds[0]);
                ::close(pipeEnds[1]);
                GTEST_SKIP() << asUser.why();
            }
            reason = reasonOf([&] { files::writeFiles({{taken, "new"}, document}); });
        }
        EXPECT_EQ(reason, files::systemReason(EPERM));
        // Written before the renames when it need not wait for them.
        EXPECT_EQ(drained(pipeEnds), afterFiles ? "" : document.bytes);
        EXPECT_EQ(plainFileBytes(taken), "root's");
        EXPECT_EQ(entries(shared), std::vector<std::string>{"taken.qcap"});
    }
}

TEST(Interruption, NotedBeforeTheRenamesItLeavesEveryFileAsItWas) {
    TempDir dir;
    putPlainFile(dir.file("a.txt"), "old a");
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    files::Output document{"standard output", "document", pipeEnds[1]};
    document.afterFiles = true;
    // Noted as the program's handler notes it; it stays noted for the rest of this process,
    // which runs no other write after it.
    ASSERT_EXIT(
        {
            files::noteInterruption(SIGTERM);
            const std::string reason = reasonOf([&] {
                // Nothing is printed either, whether before the renames or after them.
                files::writeFiles({{dir.file("a.txt"), "new a"},
                                   {dir.file("b.txt"), "new b"},
                                   {"standard output", "printed", pipeEnds[1]},
                                   document});
            });
            const bool whole = reason == files::kInterrupted &&
                               plainFileBytes(dir.file("a.txt")) == "old a" &&
                               !fs::exists(dir.path() / "b.txt") &&
                               entries(dir.path()) == std::vector<std::string>{"a.txt"} &&
                               files::interruption() == SIGTERM;
            // The trace is still written: it records what happened up to the interruption.
            files::writeOwnFile(dir.file("t.trc"), "trace");
            ::_exit(whole && plainFileBytes(dir.file("t.trc")) == "trace" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(drained(pipeEnds), "");
}

TEST(Interruption, SignalsAreHeldBackWhileHeldAndDeliveredAfter) {
    ASSERT_EXIT(
        {
            struct sigaction action {};
            action.sa_handler = [](int signal) { files::noteInterruption(signal); };
            ::sigaction(SIGINT, &action, nullptr);
            bool noted = false;
            {
                const files::InterruptionsHeld held;
                ::raise(SIGINT);
                noted = files::interruption() != 0;
            }
            ::_exit(!noted && files::interruption() == SIGINT ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StaleTemporaries, NamesCarryTheirWriterAndOnlyDeadWritersTemporariesGo) {
    const struct {
        pid_t writer;
        std::uint64_t random;
    } names[] = {{1, 0}, {12345, 987654321}, {4194304, ~std::uint64_t{0}}};
    for (const auto& n : names) {
        const std::string name = files::temporaryFileName(n.writer, n.random);
        EXPECT_EQ(name.size(), 14u) << name;
        EXPECT_EQ(name.rfind(".qt", 0), 0u) << name;
        EXPECT_EQ(files::temporaryWriter(name), n.writer) << name;
    }
    for (const char* other : {".qtabcdefgh", ".qt00000abcdef", ".qt0000Aabcdef", "x.qt0001aabcdef",
                              ".qt0001aabcde", ".qt0001aabcdefg"}) {
        EXPECT_EQ(files::temporaryWriter(other), std::nullopt) << other;
    }

    TempDir dir;
    const std::string dead = files::temporaryFileName(deadProcess(), 1);
    const std::string live = files::temporaryFileName(::getppid(), 2);
    const std::string locked = files::temporaryFileName(deadProcess(), 3);
    for (const std::string& name : {dead, live, locked, std::string(".qtabcdefgh")}) {
        putPlainFile(dir.file(name.c_str()), "a temporary's bytes");
    }
    // Held locked: its writer lives in another process space.
    const int lock = ::open(dir.file(locked.c_str()).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    files::writeFile(dir.file("out.txt"), "new");
    ::close(lock);
    std::vector<std::string> kept{".qtabcdefgh", live, locked, "out.txt"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(entries(dir.path()), kept);
}

TEST(Spool, KeepsWhatIsAppendedForOneCopyOut) {
    files::Spool spool("el documento");
    EXPECT_TRUE(spool.empty());
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string piece = "round " + std::to_string(i) + "\n";
        spool.append(piece);
        expected += piece;
    }
    EXPECT_FALSE(spool.empty());
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // Larger than a pipe holds: read while it is written.
    std::string copied;
    const pid_t reader = ::fork();
    if (reader == 0) {
        ::close(pipeEnds[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        ::_exit(text == expected ? 0 : 1);
    }
    ::close(pipeEnds[0]);
    spool.copyTo(pipeEnds[1], "the pipe");
    ::close(pipeEnds[1]);
    int status = 0;
    ::waitpid(reader, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // A descriptor that takes nothing is named in the failure.
    const int closed = ::open("/dev/null", O_RDONLY);
    EXPECT_EQ(reasonOf([&] { spool.copyTo(closed, "la salida estándar"); }),
              files::systemReason(EBADF));
    ::close(closed);
}

} // namespace
