/*
 * Checks how ports are described to the user and what is said when one cannot be opened for lack
 * of permission. The texts are built from plain values, so they are compared in full without a
 * device. The permission checks use real files and need an unprivileged user, because root passes
 * the mode bits; where that cannot be arranged, the last part is skipped.
 */
#include "probe/port_access.h"
#include "probe/port_description.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <grp.h>
#include <unistd.h>

using namespace probe;

namespace {

TEST(PortDescription, OneLineOfFiveTabSeparatedFields) {
    struct Case {
        const char* name;
        PortDescription port;
        std::string ids;
        std::string line;
    };
    const Case cases[] = {
        {"USB adapter",
         {"/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A50285BI", 0x0403, 0x6001},
         "0403:6001",
         "/dev/ttyUSB0\tFT232R USB UART\tFTDI\t0403:6001\tA50285BI"},
        {"plain port", {"/dev/ttyS0", "", "", "", {}, {}}, "", "/dev/ttyS0\t\t\t\t"},
        {"vendor id only",
         {"/dev/ttyACM0", "", "", "", 0x2341, {}},
         "2341:????",
         "/dev/ttyACM0\t\t\t2341:????\t"},
        {"largest ids", {"/dev/x", "", "", "", 0xffff, 0}, "ffff:0000", "/dev/x\t\t\tffff:0000\t"},
        // A device's own strings cannot add fields or lines.
        {"control characters",
         {"/dev/ttyUSB1", "two\twords\n", "maker\r", std::string("s\x1b[0m\x7f", 6), {}, {}},
         "",
         "/dev/ttyUSB1\ttwo words \tmaker \t\ts [0m "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(usbIds(c.port), c.ids);
        EXPECT_EQ(portLine(c.port), c.line);
    }
}

TEST(DevicePath, BareNamesAreBelowDev) {
    // Only a name without a slash gets the prefix; a relative path such as "./probe" stays as
    // given, and an empty name stays empty.
    EXPECT_EQ(devicePath("ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(devicePath("/dev/ttyACM0"), "/dev/ttyACM0");
    EXPECT_EQ(devicePath("./probe"), "./probe");
    EXPECT_EQ(devicePath(""), "");
}

TEST(PermissionDeniedText, SaysWhatHappenedAndTheUsualFix) {
    struct Case {
        const char* name;
        std::string group;
        std::string user;
        std::string expected;
    };
    const std::string what =
        "No se puede abrir el puerto /dev/ttyUSB0: su usuario no tiene permiso para usarlo. ";
    // Missing facts are replaced by something still usable: an unknown group by «dialout», an
    // unknown user by $USER, which the shell fills in. For root's group the advice changes, since
    // following the usual command would put the user in that group.
    const Case cases[] = {
        {"the device's group", "uucp", "ana",
         what + "El dispositivo pertenece al grupo «uucp»: añada su usuario a ese grupo (sudo "
                "usermod -aG uucp ana), cierre la sesión y vuelva a entrar."},
        {"group unknown", "", "ana",
         what + "Los puertos serie suelen pertenecer al grupo «dialout»: añada su usuario a ese "
                "grupo (sudo usermod -aG dialout ana), cierre la sesión y vuelva a entrar."},
        {"user unknown", "dialout", "",
         what + "El dispositivo pertenece al grupo «dialout»: añada su usuario a ese grupo (sudo "
                "usermod -aG dialout $USER), cierre la sesión y vuelva a entrar."},
        {"root's group is not one to join", "root", "ana",
         what + "El dispositivo pertenece al grupo «root»: pida acceso al administrador del "
                "sistema (los puertos serie suelen pertenecer al grupo «dialout»; sudo usermod "
                "-aG dialout ana)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(permissionDeniedText("/dev/ttyUSB0", c.group, c.user), c.expected);
    }
}

// Real device nodes stand in as plain files with a device's permissions.
TEST(PermissionDenied, ByTheNodesPermissionsForThisUser) {
    TempDir dir;
    const std::string closed = dir.file("closed");
    const std::string open = dir.file("open");
    for (const std::string& path : {closed, open}) {
        std::ofstream(path) << "";
    }
    namespace fs = std::filesystem;
    // Modes are set while the test still has its first identity. The open file grants nothing to
    // its group, so it counts as usable for its owner or for a user outside that group.
    fs::permissions(closed, fs::perms::none);
    fs::permissions(open, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read |
                              fs::perms::others_write);
    // Asked before the change of user below, while the process still has the group it created the
    // files with.
    EXPECT_EQ(ownerGroup(closed), ::getgrgid(::getegid())->gr_name);
    EXPECT_EQ(ownerGroup(dir.file("missing")), "");

    Unprivileged asUser;
    if (!asUser.active()) {
        GTEST_SKIP() << asUser.why();
    }
    EXPECT_TRUE(permissionDenied(closed));
    EXPECT_FALSE(permissionDenied(open));
    // A path that does not exist is a different failure and must not bring up the advice about
    // groups.
    EXPECT_FALSE(permissionDenied(dir.file("missing")));
    EXPECT_FALSE(userName().empty());
}

} // namespace
