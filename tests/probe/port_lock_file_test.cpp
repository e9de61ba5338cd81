/*
 * Checks how a serial port's lock file is named, how the process that wrote it is read from its
 * contents, and what the user is told about it. The functions get plain strings and values, so the
 * tests create no lock file and open no port, and they can run in any order.
 */
#include "probe/port_lock_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The expected names drop a leading "/dev/" and turn the other slashes into underscores: "./x"
// becomes "._x", which after "LCK.." gives three dots in a row.
TEST(PortLockFile, NamedAsTheSerialLibraryNamesIt) {
    const struct {
        const char* port;
        const char* lockFile;
    } cases[] = {
        {"/dev/ttyUSB0", "LCK..ttyUSB0"},
        {"ttyUSB0", "LCK..ttyUSB0"},
        {"/dev/pts/3", "LCK..pts_3"},
        {"/proc/self/fd/6", "LCK.._proc_self_fd_6"},
        {"./x", "LCK..._x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(probe::portLockFileName(c.port), c.lockFile) << c.port;
    }
}

// The number has to stand on the first line, be above zero and fit a pid_t; otherwise there is no
// writer, as with "\n1234\n".
TEST(PortLockFile, TheWriterIsTheFirstNumber) {
    const struct {
        const char* contents;
        std::optional<pid_t> writer;
    } cases[] = {
        {"10998\nquonstrel-cli\nvm\n", 10998}, // the serial library's own
        {"      1234\n", 1234},                // ten columns, as older programs write
        {"1", 1},
        {"", std::nullopt},
        {"\n1234\n", std::nullopt},
        {"abc\n", std::nullopt},
        {"0\n", std::nullopt},
        {"-5\n", std::nullopt},
        {"99999999999999999999\n", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(probe::lockFileWriter(c.contents), c.writer) << c.contents;
    }
}

TEST(PortLockFile, TheMessageSaysWhoHoldsItOrWhatToDo) {
    probe::PortLockFile live{"/var/lock/LCK..ttyUSB0", 1234, false};
    EXPECT_EQ(probe::lockFileText("/dev/ttyUSB0", live, "minicom"),
              "No se puede abrir el puerto /dev/ttyUSB0: su fichero de bloqueo "
              "/var/lock/LCK..ttyUSB0 es del proceso 1234 (minicom), que sigue en marcha. "
              "Ciérrelo, o espere a que termine, y vuelva a intentarlo.");
    // Same file and process number as above; the true flag switches the message from naming the
    // process to giving the removal command.
    probe::PortLockFile stale{"/var/lock/LCK..ttyUSB0", 1234, true};
    EXPECT_EQ(probe::lockFileText("/dev/ttyUSB0", stale, ""),
              "No se puede abrir el puerto /dev/ttyUSB0: su fichero de bloqueo "
              "/var/lock/LCK..ttyUSB0 lo dejó un programa que ya no está en marcha, y este "
              "usuario no puede quitarlo. Bórrelo como su dueño o como root (sudo rm "
              "/var/lock/LCK..ttyUSB0) y vuelva a intentarlo.");
    probe::PortLockFile unreadable{"/var/lock/LCK..ttyUSB0", std::nullopt, false};
    EXPECT_TRUE(probe::lockFileText("ttyUSB0", unreadable, "").find("no se puede leer") !=
                std::string::npos);
}

} // namespace
