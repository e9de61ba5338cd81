/*
 * Checks that a serial device has one holder at a time and that a refused caller is told who holds
 * it. The holder is found by matching a file's device and inode against the kernel's table of
 * locks, and its program name and process number go into the message. The lock test then joins
 * these parts on a real file: acquire, be refused under other names, release, acquire again.
 */
#include "probe/device_lock.h"
#include "probe/port_error.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace probe;

TEST(FlockHolder, FindsTheProcessHoldingThisFile) {
    const dev_t devtmpfs = makedev(0, 5);
    const char* table = "1: POSIX  ADVISORY  WRITE 501 00:05:87 0 EOF\n"
                        "2: FLOCK  ADVISORY  WRITE 602 00:1a:87 0 EOF\n"
                        "3: FLOCK  ADVISORY  WRITE 703 00:05:870 0 EOF\n"
                        "4: FLOCK  ADVISORY  WRITE 804 00:05:87 0 EOF\n"
                        "4: -> FLOCK  ADVISORY  WRITE 905 00:05:87 0 EOF\n"
                        "5: FLOCK  ADVISORY  WRITE 1006 103:0a:99 0 EOF\n";
    struct Case {
        const char* name;
        dev_t fileSystem;
        ino_t inode;
        std::optional<pid_t> holder;
    };
    const Case cases[] = {
        // Not the POSIX lock, nor another file system's or inode's flock, nor a waiter.
        {"the flock on that file", devtmpfs, 87, 804},
        {"hexadecimal major and minor", makedev(0x103, 0x0a), 99, 1006},
        {"a file nobody locks", devtmpfs, 88, std::nullopt},
        {"the inode of a lock on another file system", makedev(0, 0x1b), 87, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flockHolder(table, c.fileSystem, c.inode), c.holder) << c.name;
    }
    EXPECT_EQ(flockHolder("", devtmpfs, 87), std::nullopt);
    // A line with too few fields is passed over, not reported as an error.
    EXPECT_EQ(flockHolder("garbage\n1: FLOCK\n", devtmpfs, 87), std::nullopt);
}

TEST(DeviceInUseText, NamesTheHolderWhenKnown) {
    const std::string device = "/dev/ttyUSB0";
    const std::string start = "No se puede abrir el puerto /dev/ttyUSB0: está en uso por otro "
                              "programa";
    const std::string end = ". Ciérrelo, o espere a que termine, y vuelva a intentarlo.";
    EXPECT_EQ(deviceInUseText(device, LockHolder{1234, "quonstrel-cli"}),
              start + " (quonstrel-cli, proceso 1234)" + end);
    // With no program name the text keeps the process number alone; with no holder the whole
    // parenthesis goes.
    EXPECT_EQ(deviceInUseText(device, LockHolder{77, ""}), start + " (proceso 77)" + end);
    EXPECT_EQ(deviceInUseText(device, std::nullopt), start + end);
}

// Two locks in one process stand for two programs: each open of the node is its own holder.
TEST(DeviceLock, OneHolderWhateverTheNameThatReachesTheFile) {
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string node = dir.file("ttyUSB0");
    std::ofstream(node) << "";
    fs::create_symlink(node, dir.path() / "probe");
    fs::create_hard_link(node, dir.path() / "hard");
    const std::string relative = "./" + fs::relative(node).string();

    DeviceLock first;
    first.acquire(node);
    ASSERT_TRUE(first.held());
    // A symbolic link, a hard link and a relative path all lead to the same inode, so a lock tied
    // to the path's spelling would let them through. The message quotes the name the caller gave.
    for (const std::string& name : {node, dir.file("probe"), dir.file("hard"), relative}) {
        DeviceLock second;
        try {
            second.acquire(name);
            ADD_FAILURE() << name << " was locked twice";
        } catch (const PortError& e) {
            const std::string holder = " (" + deviceHolder(node)->program + ", proceso " +
                                       std::to_string(::getpid()) + ")";
            EXPECT_EQ(e.what(), "No se puede abrir el puerto " + name +
                                    ": está en uso por otro programa" + holder +
                                    ". Ciérrelo, o espere a que termine, y vuelva a intentarlo.");
        }
        EXPECT_FALSE(second.held()) << name;
    }

    // Acquiring again through the link also shows that the refused attempts left no lock behind.
    first.release();
    DeviceLock again;
    again.acquire(dir.file("probe"));
    EXPECT_TRUE(again.held());

    // A device that is not there is left to the port's own open and its message.
    DeviceLock missing;
    missing.acquire(dir.file("ttyUSB9"));
    EXPECT_FALSE(missing.held());
}
